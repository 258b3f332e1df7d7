#pragma once
// A trigger volume that marks a curved section of a level. When the player ball enters it, it swings the
// camera target sideways to XAxis, turns it by 5 degrees or back, and (for a right turn or a straight
// shift) puts the target in curved mode and lifts the ball's width limits for the rest of the run.
#include "platform/core/Engine.h"

namespace game {

class BallController;

class CurvedMission : public platform::Behaviour<CurvedMission> {
public:
    platform::Ref<BallController> _ballController;
    float XAxis = 0; // where the target's NewOffset.x is tweened to
    bool isSetCameraToLeft = false;
    bool isResetCamera = false;
    bool isStraightCurve = false;
    float straigthCurveLerpValue = 0; // seconds of a straight shift

    static constexpr float kTurnSeconds = 5;
    static constexpr float kTurnDegrees = 5;

    void OnTriggerEnter(platform::Collider& other) override;
};

} // namespace game
