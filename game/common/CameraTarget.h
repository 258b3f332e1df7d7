#pragma once
// The point that a mode's camera follows. It trails the player ball at the offset it had when created,
// each coordinate scaled by followAxis; in curved mode its x is NewOffset.x (tweened by the curved
// sections) and it stays NewOffset.z ahead of the ball.
#include "platform/core/Engine.h"

namespace game {

class BallControllerBase;

class CameraTarget : public platform::Component {
public:
    platform::Vec3 followAxis{1, 1, 1};
    bool iscurved = false;
    platform::Vec3 NewOffset{0, 0, 0}; // x: absolute world x of the target; z: distance ahead of the ball

    // Takes the controller above it and its offset from the ball, then leaves the ball's hierarchy.
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Place();

    platform::Ref<BallControllerBase> _playerController;
    platform::Vec3 _offset{0, 0, 0};
};

} // namespace game
