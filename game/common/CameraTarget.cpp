#include "game/common/CameraTarget.h"

#include "game/common/BallControllerBase.h"
#include "platform/core/DrawnPoses.h"

namespace game {

using platform::Vec3;

void CameraTarget::Awake() {
    _playerController = GetComponentInParent<BallControllerBase>();
    _offset = transform().position() - _playerController->transform().position();
    transform().SetParent(nullptr, true);
    // Placed by its rule at once: a camera that takes it up in the same frame (the ball activated by a
    // delayed call, after the frame's updates) shows the first frame where every later one is.
    Place();
}

// Curved mode keeps the straight-mode height (ball height plus the offset), so the target neither drifts
// by the offset every frame nor freezes at the height it had when the curve began.
// The camera follows what is drawn: the target is drawn displaced as the ball is, along the axes it
// takes from the ball.
void CameraTarget::Update() {
    Place();
    platform::Engine::Current().System<platform::DrawnPoses>().Follow(
        transform(), _playerController->transform(), iscurved ? Vec3(0, followAxis.y, 1) : followAxis);
}

void CameraTarget::Place() {
    const Vec3 at = _playerController->transform().position();
    const float y = (at.y + _offset.y) * followAxis.y;
    if (iscurved)
        transform().SetPosition({NewOffset.x, y, at.z + NewOffset.z});
    else
        transform().SetPosition((at + _offset) * followAxis);
}

void CameraTarget::OnDisable() {
    if (auto* drawn = platform::Engine::Current().TrySystem<platform::DrawnPoses>())
        drawn->Unfollow(transform());
}

} // namespace game
