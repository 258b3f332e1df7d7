#pragma once
// The point that the level camera follows. On straight track it trails the player ball at the offset it
// had when created, each coordinate scaled by followAxis; in curved mode its x is NewOffset.x (tweened by
// the curved sections) and it stays NewOffset.z ahead of the ball.
#include "platform/core/Engine.h"

namespace game {

class BallController;

class PlayerCameraTargetPoint : public platform::Behaviour<PlayerCameraTargetPoint> {
public:
    platform::Vec3 followAxis{1, 1, 1};
    bool iscurved = false;
    platform::Vec3 NewOffset{0, 0, 0}; // x: absolute world x of the target; z: distance ahead of the ball

    // Takes the controller above it and its offset from the ball, then leaves the ball's hierarchy.
    void Awake() override;
    void Update() override;

private:
    platform::Ref<BallController> _playerController;
    platform::Vec3 _offset{0, 0, 0};
};

} // namespace game
