#pragma once
// Tells the data component that this scene runs the endless mode. The main menu sets the mode before it
// loads "InfiniteMode"; a run started directly in the scene has the data component made (and its mode
// reset to the level mode) by the scene itself, so the scene says it again once that component is awake.
#include "platform/core/Engine.h"

namespace content::infinity {

class EndlessModeStart : public platform::Behaviour<EndlessModeStart> {
public:
    void Awake() override;
};

} // namespace content::infinity
