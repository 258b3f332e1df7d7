#include "game/common/MagnetPull.h"

#include "platform/core/RequireComponent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/BodyTweens.h"
#include "platform/tween/Tweens.h"

namespace game {

using namespace platform;

void MagnetPull::OnTriggerStay(Collider& other) {
    if (Counter > 0 && !pulled_) Counter = 0;
    const NumberedBall& player = Player();
    if (!player.CanMerge()) return;
    if (!other.gameObject().CompareTag("Ball")) return;
    TempBall = other.GetComponentInParent<NumberedBall>();
    if (!TempBall || !player.Matches(*TempBall)) return;
    if (++Counter > 1) return; // a pull is running
    auto* body = TempBall->GetComponent<Rigidbody>();
    if (!body) {
        // Nothing flies, so nothing would end the pull: the magnet stays free for the next ball.
        Counter = 0;
        ThrowMissingComponent(typeid(Rigidbody), " on \"", TempBall->gameObject());
    }
    pulled_ = *body;
    tween::MoveBody(*body, player.transform().position(), kPullSeconds)
        .SetEase(tween::Ease::Linear)
        .OnComplete([self = Ref<MagnetPull>(this)] { self->PullDone(); });
}

// TempBall may by now be another ball seen since the pull began.
void MagnetPull::PullDone() {
    if (TempBall) tween::Kill(*TempBall);
    TempBall = {};
    Counter = 0;
    pulled_ = {};
}

} // namespace game
