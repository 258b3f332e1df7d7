#include "game/infinity/PlayerCameraTargetInfiniteMode.h"

#include "game/infinity/BallControllerInfinite.h"

namespace game {

using platform::Vec3;

void PlayerCameraTargetInfiniteMode::Awake() {
    _playerController = GetComponentInParent<BallControllerInfinite>();
    _offset = transform().position() - _playerController->transform().position();
    transform().SetParent(nullptr, true);
}

// The curved follow keeps the straight follow's height, so the target neither drifts nor freezes.
void PlayerCameraTargetInfiniteMode::Update() {
    const Vec3 ball = _playerController->transform().position();
    if (iscurved)
        transform().SetPosition({NewOffset.x, (ball.y + _offset.y) * followAxis.y, ball.z + NewOffset.z});
    else
        transform().SetPosition((ball + _offset) * followAxis);
}

} // namespace game
