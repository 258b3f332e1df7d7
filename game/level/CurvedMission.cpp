/*
 * Turns three flags into one of four camera moves when the player ball enters, found through the
 * controller above the collider. The moves are tweens on the ball's camera target, so they go on
 * after the trigger call has returned.
 */
#include "game/level/CurvedMission.h"

#include "game/level/BallController.h"
#include "game/level/PlayerCameraTargetPoint.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace game {

using namespace platform;

namespace {

void ShiftTarget(PlayerCameraTargetPoint& target, float x, float seconds) {
    tween::To(
        target, [&target] { return target.NewOffset.x; }, [&target](float v) { target.NewOffset.x = v; }, x,
        seconds);
}

void TurnTarget(PlayerCameraTargetPoint& target, float yawDegrees) {
    // The yaw is a target angle, not an increment: a second left turn still ends at 5 degrees, and
    // 0 undoes either turn.
    tween::LocalRotate(target.transform(), {0, yawDegrees, 0}, CurvedMission::kTurnSeconds);
}

// Sets both flags together, so the ball's and the camera target's curved modes agree; nothing here
// clears them, not even a reset.
void EnterCurvedMode(BallController& ball, PlayerCameraTargetPoint& target) {
    ball.isCurvedMission = true;
    target.iscurved = true;
}

} // namespace

void CurvedMission::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    _ballController = other.GetComponentInParent<BallController>();
    BallController& ball = *_ballController;
    PlayerCameraTargetPoint& target = *ball._camTarget;
    const bool left = isSetCameraToLeft, reset = isResetCamera, straight = isStraightCurve;
    if (left && !reset && !straight) {
        TurnTarget(target, kTurnDegrees);
        ShiftTarget(target, XAxis, kTurnSeconds);
    } else if (!left && !reset && !straight) {
        EnterCurvedMode(ball, target);
        TurnTarget(target, -kTurnDegrees);
        ShiftTarget(target, XAxis, kTurnSeconds);
    } else if (!left && reset && !straight) {
        TurnTarget(target, 0);
        ShiftTarget(target, XAxis, kTurnSeconds);
    } else if (!left && !reset && straight) {
        EnterCurvedMode(ball, target);
        // A straight shift leaves the yaw alone and takes its own duration instead of the five
        // seconds of a turn.
        ShiftTarget(target, XAxis, straigthCurveLerpValue);
    }
    // Any other combination of flags does nothing.
}

} // namespace game
