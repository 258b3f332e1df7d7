/*
 * Flies from way point to way point by having each finished move start the next leg; Parent needs
 * at least one child.
 */
#include "game/level/CamLerpWithTween.h"

#include "platform/tween/Tweens.h"

namespace game {

using namespace platform;

void CamLerpWithTween::OnEnable() {
    num = 0;
    Leg();
}

void CamLerpWithTween::OnDisable() {
    move_.Kill();
    turn_.Kill();
}

void CamLerpWithTween::Leg() {
    const Transform& point = Parent->GetChild(num);
    turn_ = tween::Rotate(transform(), point.eulerAngles(), Duration)
                .SetEase(tween::Ease::Linear)
                .SetUpdate(true);
    move_ = tween::Move(transform(), point.position(), Duration)
                .SetEase(tween::Ease::Linear)
                .SetUpdate(true)
                .OnComplete([self = Ref<CamLerpWithTween>(this)] {
                    // With three children the legs go to 0, 1 and 2; at num 2 the test 2 >= 2 ends
                    // the chain.
                    if (self->num >= self->Parent->childCount() - 1) return;
                    ++self->num;
                    self->Leg();
                });
}

} // namespace game
