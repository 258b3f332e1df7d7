#pragma once
// The endless-mode magnet volume around the player, on while a magnet pickup lasts: it pulls one loose
// ball of the player's number and tier at a time onto the player, in half a second.
#include "platform/core/Engine.h"

#include <cstdint>

namespace platform {
class Rigidbody;
}

namespace game {

class BallControllerInfinite;
class BallPhysicsInfinite;

class MagnetTriggerInfinite : public platform::Behaviour<MagnetTriggerInfinite> {
public:
    platform::Ref<BallControllerInfinite> _ballController;
    platform::Ref<BallPhysicsInfinite> TempBall; // the ball being pulled
    std::int32_t Counter = 0;                    // contacts since the current pull began; 0 when idle

    static constexpr float kPullSeconds = 0.5f;

    void OnTriggerStay(platform::Collider& other) override;

private:
    platform::Ref<platform::Rigidbody> pulled_; // the body of the current pull
};

// Removes its object two seconds after its first frame (debris of a broken wall).
class ExplosionPhysicsForce : public platform::Behaviour<ExplosionPhysicsForce> {
public:
    static constexpr float kLifetime = 2;

    void Start() override;
    void DestroyObj();
};

} // namespace game
