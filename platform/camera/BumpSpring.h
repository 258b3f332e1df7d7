#pragma once
// A damped spring that knocks a camera and brings it back: a bump gives it a kick that swings out to a
// chosen peak and settles back to rest, with the overshoot its damping ratio sets.
//
// The state moves by the spring's exact solution over each time step, not by a numerical integration,
// so the motion is the same at any frame rate and no error builds up over many bumps: at rest the
// offset is zero again.
#include "platform/core/Math.h"

namespace platform {

class BumpSpring {
public:
    float frequency = 0;       // undamped, swings per second; 0 = takes no bumps
    float dampingRatio = 0.4f; // 0 < ratio ≤ 1 (1: critically damped, no overshoot); clamped to that

    // Kicks the spring so that, from rest, it reaches `peak` (a displacement) at its first extreme.
    // Kicks on a moving spring add to its motion.
    void Bump(Vec3 peak);
    void Advance(float dt);
    void Reset() { offset_ = velocity_ = Vec3(0); }

    Vec3 offset() const { return offset_; }
    Vec3 velocity() const { return velocity_; }
    bool active() const { return frequency > 0; }

    // Peak displacement per unit of kick velocity from rest, and the time it takes to get there.
    float PeakPerVelocity() const;
    float PeakTime() const;
    // Time after a bump from rest after which the offset stays within `fraction` of the bump's peak.
    float SettleTime(float fraction) const;

private:
    float omega() const;
    float ratio() const;

    Vec3 offset_{0, 0, 0};
    Vec3 velocity_{0, 0, 0};
};

} // namespace platform
