#pragma once
// Starts the progression analytics service on its first frame and offers a test event. The facade
// makes the same start request; the service takes a second one without effect.
#include "platform/core/Engine.h"

namespace game {

class AnalyticsStartup : public platform::Behaviour<AnalyticsStartup> {
public:
    static constexpr const char* kTestEventName = "Progression analytics works properly";

    void Start() override;
    // One design event with the fixed test name.
    void EventTest();
};

} // namespace game
