#include "game/level/MagnetTrigger.h"

#include "game/level/BallController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/BodyTweens.h"
#include "platform/tween/Tweens.h"

namespace game {

using namespace platform;

void MagnetTrigger::OnTriggerStay(Collider& other) {
    BallController& player = *_ballController;
    const int number = player._BallPhysics->BallCurrentNo;
    if (number >= BallPhysics::kLargestNumber) return;
    if (!other.gameObject().CompareTag("Ball")) return;
    TempBall = other.GetComponentInParent<BallPhysics>();
    if (!TempBall || TempBall->BallCurrentNo != number) return;
    if (++Counter > 1) return; // a pull is running
    auto* body = TempBall->GetComponent<Rigidbody>();
    if (!body) {
        // Nothing flies, so nothing would end the pull: the magnet stays free for the next ball.
        Counter = 0;
        throw MissingReference("no Rigidbody on the ball \"" + TempBall->gameObject().name + "\"");
    }
    tween::MoveBody(*body, player.transform().position(), kPullSeconds)
        .SetEase(tween::Ease::Linear)
        .OnComplete([self = Ref<MagnetTrigger>(this)] { self->PullDone(); });
}

// TempBall may by now be another ball seen since the pull began.
void MagnetTrigger::PullDone() {
    if (TempBall) tween::Kill(*TempBall);
    TempBall = {};
    Counter = 0;
}

} // namespace game
