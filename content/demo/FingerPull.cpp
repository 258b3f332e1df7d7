/*
 * Sets the ball's velocity on each fixed step, steering by one finger that the input callbacks
 * pick and release.
 */
#include "content/demo/FingerPull.h"

namespace content::demo {

using namespace platform;

void FingerPull::OnEnable() {
    auto& input = InputSystem::Get();
    down_ = input.OnFingerDown(*this, [this](const Finger& f) {
        if (finger_ < 0) finger_ = f.index;
    });
    up_ = input.OnFingerUp(*this, [this](const Finger& f) {
        if (f.index == finger_) finger_ = -1;
    });
}

void FingerPull::OnDisable() {
    down_.Reset();
    up_.Reset();
    finger_ = -1;
}

void FingerPull::FixedUpdate() {
    // Starting from the current velocity keeps the fall in y.
    Vec3 v = body->velocity;
    v.z = forwardSpeed;
    if (finger_ >= 0) {
        const Vec3 target = InputSystem::Get().finger(finger_).GetWorldPosition(10, *view);
        // Sideways speed grows with distance: 0.5 off target at gain 6 gives 3.
        v.x = (target.x - body->position().x) * pullGain;
        steered_ = true;
    }
    body->velocity = v;
}

} // namespace content::demo
