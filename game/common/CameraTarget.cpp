#include "game/common/CameraTarget.h"

#include "game/common/BallControllerBase.h"

namespace game {

using platform::Vec3;

void CameraTarget::Awake() {
    _playerController = GetComponentInParent<BallControllerBase>();
    _offset = transform().position() - _playerController->transform().position();
    transform().SetParent(nullptr, true);
}

// Curved mode keeps the straight-mode height (ball height plus the offset), so the target neither drifts
// by the offset every frame nor freezes at the height it had when the curve began.
void CameraTarget::Update() {
    const Vec3 ball = _playerController->transform().position();
    const float y = (ball.y + _offset.y) * followAxis.y;
    if (iscurved)
        transform().SetPosition({NewOffset.x, y, ball.z + NewOffset.z});
    else
        transform().SetPosition((ball + _offset) * followAxis);
}

} // namespace game
