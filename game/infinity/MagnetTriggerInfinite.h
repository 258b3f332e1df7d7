#pragma once
// The endless-mode magnet volume (MagnetPull), pulling to the endless player ball; and the debris of a
// broken wall.
#include "game/common/MagnetPull.h"

namespace game {

class BallControllerInfinite;

class MagnetTriggerInfinite : public platform::Behaviour<MagnetTriggerInfinite, MagnetPull> {
public:
    platform::Ref<BallControllerInfinite> _ballController;

    NumberedBall& Player() const override;
};

// Removes its object two seconds after its first frame (debris of a broken wall).
class ExplosionPhysicsForce : public platform::Behaviour<ExplosionPhysicsForce> {
public:
    static constexpr float kLifetime = 2;

    void Start() override;
    void DestroyObj();
};

} // namespace game
