#include "game/infinity/MagnetTriggerInfinite.h"

#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/BallPhysicsInfinite.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/BodyTweens.h"

namespace game {

using namespace platform;

// A pulled ball destroyed before it arrives (a dropped ball's lifetime ends) never completes its pull;
// the magnet then takes the next ball instead of waiting for good.
void MagnetTriggerInfinite::OnTriggerStay(Collider& other) {
    if (Counter > 0 && !pulled_) Counter = 0;
    if (!other.gameObject().CompareTag("Ball")) return;
    TempBall = other.gameObject().GetComponentInParent<BallPhysicsInfinite>();
    const BallPhysicsInfinite& player = *_ballController->_BallPhysics;
    if (TempBall->BallCurrentNo != player.BallCurrentNo || TempBall->Counter_Index != player.Counter_Index)
        return;
    if (++Counter != 1) return;
    auto* body = TempBall->gameObject().GetComponent<Rigidbody>();
    if (!body) throw MissingReference("no Rigidbody on \"" + TempBall->gameObject().name + "\"");
    pulled_ = *body;
    tween::MoveBody(*body, _ballController->transform().position(), kPullSeconds)
        .SetEase(tween::Ease::Linear)
        .OnComplete([self = Ref<MagnetTriggerInfinite>(this)] {
            self->TempBall = {};
            self->Counter = 0;
            self->pulled_ = {};
        });
}

void ExplosionPhysicsForce::Start() {
    Invoke("DestroyObj", kLifetime, [this] { DestroyObj(); });
}

void ExplosionPhysicsForce::DestroyObj() {
    Destroy(gameObject());
}

} // namespace game
