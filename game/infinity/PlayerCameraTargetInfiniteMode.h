#pragma once
// The point the endless-mode camera follows: it trails the player ball at the offset it had when
// created, each coordinate scaled by followAxis. A scene may set the curved follow, in which its x is
// NewOffset.x and it stays NewOffset.z ahead of the ball.
#include "platform/core/Engine.h"

namespace game {

class BallControllerInfinite;

class PlayerCameraTargetInfiniteMode : public platform::Behaviour<PlayerCameraTargetInfiniteMode> {
public:
    platform::Vec3 followAxis{1, 1, 1};
    bool iscurved = false;
    platform::Vec3 NewOffset{0, 0, 0};

    // Takes the controller above it and its offset from the ball, then leaves the ball's hierarchy.
    void Awake() override;
    void Update() override;

private:
    platform::Ref<BallControllerInfinite> _playerController;
    platform::Vec3 _offset{0, 0, 0};
};

} // namespace game
