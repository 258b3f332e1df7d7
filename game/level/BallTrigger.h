#pragma once
// A gate on the track, of one of two kinds. A glass pane cracks when the player ball reaches it, breaks
// 1.3 s later and brakes the ball with a drag of 8 for 2 s; the ball always gets through, the controller
// keeps driving it. A release gate lets its held balls fall free.
#include "platform/core/Engine.h"

#include <vector>

namespace platform {
class Rigidbody;
}

namespace game {

class BallTrigger : public platform::Behaviour<BallTrigger> {
public:
    std::vector<platform::Ref<platform::Rigidbody>> Balls; // held (kinematic) until the gate is passed
    bool isGlass = false;
    platform::Ref<platform::GameObject> NormalGlass; // intact pane: mesh renderer and box collider
    platform::Ref<platform::GameObject> CrackGlass;
    platform::Ref<platform::GameObject> BrokenGlass;

    static constexpr double kBreakSeconds = 1.3;
    static constexpr double kBrakeSeconds = 2;
    static constexpr float kBrakeDrag = 8;

    void OnTriggerEnter(platform::Collider& other) override;

private:
    void CrackGlassPane(platform::Collider& player);
    void GlassBrake();
    void DragReturn();
    void ReleaseBalls();

    platform::Ref<platform::Rigidbody> ballrb; // the player's body, from the crack to the end of braking
};

} // namespace game
