// The glass wall finale's timeline, from the call of MovePath (t = 0): the cue and Ball's 1 s flight at
// once, the spring rising from 0.2 s, Ball riding the swing from 1 s, the swing tilting from 1.1 s, and
// Ball2's 3 s flight through the walls from 1.5 s with the camera re-framed and a scale pop.
#include "game/level/FinishScenario.h"

#include "game/audio/SoundManager.h"
#include "game/level/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/RequireComponent.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace platform;
using tween::Ease;

namespace {

constexpr float kSpringDelay = 0.2f, kSpringSeconds = 0.2f;
constexpr float kFlightSeconds = 1;
constexpr Vec3 kSwingTilt{-5, 0, 0};
constexpr float kSwingDelay = 1.1f, kSwingSeconds = 0.5f;
constexpr float kBall2Delay = 1.5f, kBall2Seconds = 3;
constexpr float kPopGrowth = 0.5f, kPopUpSeconds = 0.125f, kPopDownSeconds = 0.2f;

// The chase shot on Ball2 while it flies through the walls: from behind and above, the ball in the lower
// part of the screen (about a twentieth of it, a fifth at most at the largest number's pop) and the
// walls ahead above it. Our balls are a metre across, so a camera 1.7 m away (as close as the lens was
// first set) sat inside the popping ball and saw nothing but it.
constexpr float kCloseUpFieldOfView = 35;
constexpr Vec3 kCloseUpFollowOffset{0, 5, -7};
constexpr Vec3 kCloseUpAimOffset{0, 2.7f, 0}; // puts the ball's centre about 0.72 of the way down
constexpr float kCloseUpScreenY = 0.25f;

} // namespace

void FinishScenario::OnEnable() {
    if (PlayonAwake) GetPath();
}

void FinishScenario::GetPath() {
    CurrentPath = WorldPositions(PathPoints);
}

void FinishScenario::MovePath() {
    outcome_.Started("glass", BallCurrentNo);
    SoundManager::instance->PlayFinishCutsceneSound();
    tween::Scale(*Spring, tween::Axis::Y, 1, kSpringSeconds).SetDelay(kSpringDelay).SetEase(Ease::OutFlash);
    CV->follow = Ball;
    CV->lookAt = Ball;
    Ball->gameObject().SetActive(true);
    tween::MovePath(*Ball, CurrentPath, kFlightSeconds, kFinalePath)
        .SetEase(Ease::InFlash)
        .OnComplete([self = Ref<FinishScenario>(this)] { self->StartSwing(); });
    tween::LocalRotate(*Swing, kSwingTilt, kSwingSeconds).SetDelay(kSwingDelay).SetEase(Ease::InQuad);
    GetPath2();
}

// Ball rides the swing from its landing on.
void FinishScenario::StartSwing() {
    Ball->SetParent(&*Swing, true);
}

void FinishScenario::GetPath2() {
    CurrentPath1 = WorldPositions(PathPoints1);
    MovePath2();
}

void FinishScenario::MovePath2() {
    tween::MovePath(*Ball2, CurrentPath1, kBall2Seconds, kFinalePath)
        .SetDelay(kBall2Delay)
        .SetEase(Ease::Linear)
        .OnStart([self = Ref<FinishScenario>(this)] { self->MovePath2Start(); })
        .OnComplete([self = Ref<FinishScenario>(this)] { self->Ball2FlightDone(); });
}

void FinishScenario::MovePath2Start() {
    VirtualCamera& camera = *CV;
    camera.fieldOfView = kCloseUpFieldOfView;
    camera.followOffset = kCloseUpFollowOffset;
    camera.trackedObjectOffset = kCloseUpAimOffset;
    camera.screenY = kCloseUpScreenY;
    ChangeMaterial(RequireComponent<MeshRenderer>(Ball2->GetChild(0).gameObject()), CurrentBallIndex);
    camera.follow = Ball2;
    camera.lookAt = Ball2->GetChild(1);
    Ball2->SetParent(&transform(), true);
    const float scale = GameManager::Instance->_BallsInfo.at(CurrentBallIndex).BallScale;
    tween::Scale(*Ball2, scale + kPopGrowth, kPopUpSeconds)
        .SetEase(Ease::Linear)
        .OnComplete(
            [ball = Ball2, scale] { tween::Scale(*ball, scale, kPopDownSeconds).SetEase(Ease::Linear); });
    SpinnerOf(*Ball2).SetEnabled(true);
}

// A flight that no wall stopped has crossed every wall: the finale ends on the completion screen all
// the same, as it would after a final wall.
void FinishScenario::Ball2FlightDone() {
    if (!outcome_.stoppedAt())
        Invoke("GameFinish", kGameFinishDelay, [this] { outcome_.OpenCompleteScreen(); });
    const Rigidbody& body = RequireComponent<Rigidbody>(Ball2->gameObject());
    Log::Message("Angular Velocity=" + VectorText(body.angularVelocity));
    Log::Message("Velocity=" + VectorText(body.velocity));
}

void FinishScenario::EndFlight() {
    tween::Kill(*Ball2);
    Ball2FlightDone();
}

void FinishScenario::SpringScaleAuto() {
    tween::Scale(*Spring, tween::Axis::Y, 1, 1).SetEase(Ease::OutBounce).SetLoops(-1, tween::LoopType::Yoyo);
}

} // namespace game
