#pragma once
// Spins its object about its own x, y and/or z axes at `speed` degrees per second, starting from no
// rotation each time it is enabled.
#include "platform/core/Engine.h"

namespace game {

class ObjectRotation : public platform::Behaviour<ObjectRotation> {
public:
    float speed = 0;
    bool x = false;
    bool y = false;
    bool z = false;

    void OnEnable() override;
    void Update() override;
};

} // namespace game
