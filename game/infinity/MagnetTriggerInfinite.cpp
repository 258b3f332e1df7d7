/*
 * Hands the shared magnet pull the ball physics that its controller refers to, and removes
 * broken-wall debris through a delayed call.
 */
#include "game/infinity/MagnetTriggerInfinite.h"

#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/BallPhysicsInfinite.h"

namespace game {

using namespace platform;

NumberedBall& MagnetTriggerInfinite::Player() const {
    return *_ballController->_BallPhysics;
}

void ExplosionPhysicsForce::Start() {
    Invoke("DestroyObj", kLifetime, [this] { DestroyObj(); });
}

void ExplosionPhysicsForce::DestroyObj() {
    Destroy(gameObject());
}

} // namespace game
