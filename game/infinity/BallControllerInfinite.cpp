#include "game/infinity/BallControllerInfinite.h"

#include "game/frontend/UIManager.h"
#include "game/infinity/InfiniteModeManager.h"
#include "platform/input/InputSystem.h"
#include "platform/tween/UiTweens.h"

namespace game {

using namespace platform;

void BallControllerInfinite::Awake() {
    MainCam = Camera::main();
    BallSkin.at(std::size_t(Manager->BallSkin_No))->SetActive(true);
}

void BallControllerInfinite::OnEnable() {
    InputSystem& input = InputSystem::Get();
    fingerDown_ = input.OnFingerDown(*this, [this](const Finger& f) { OnFingerDown(f); });
    fingerUp_ = input.OnFingerUp(*this, [this](const Finger& f) { OnFingerUp(f); });
}

void BallControllerInfinite::OnDisable() {
    fingerDown_.Reset();
    fingerUp_.Reset();
    // Its lift will not be heard while disabled.
    FingerSwipe.reset();
}

// Only the first finger down steers, until it lifts; the ball's x at that moment anchors the drag.
void BallControllerInfinite::OnFingerDown(const Finger& finger) {
    if (FingerSwipe) return;
    FingerSwipe = finger.index;
    TouchStartXPos = transform().position().x;
}

void BallControllerInfinite::OnFingerUp(const Finger& finger) {
    if (FingerSwipe == finger.index) FingerSwipe.reset();
}

float BallControllerInfinite::ClampToTrack(float x) const {
    return isCurvedMission ? x : Clamp(x, -0.5f * TrackWidth, 0.5f * TrackWidth);
}

float BallControllerInfinite::SteeringTargetX() const {
    const Finger& finger = InputSystem::Get().finger(*FingerSwipe);
    const float dx = finger.GetWorldPosition(kFingerDepth, *MainCam).x -
                     finger.GetStartWorldPosition(kFingerDepth, *MainCam).x;
    return ClampToTrack(TouchStartXPos + touchSensitivity * dx);
}

void BallControllerInfinite::FixedUpdate() {
    if (!IsStartGame) return;
    Rigidbody& body = *Ball_Rb;
    velocity = vec3::forward * ballFwdSpeed;
    if (FingerSwipe) velocity.x = (SteeringTargetX() - body.position().x) * ballHorSpeed;
    // Gravity and bounces keep the vertical velocity.
    body.velocity = Vec3(velocity.x, body.velocity.y, velocity.z);
    Vec3 position = body.position();
    position.x = ClampToTrack(position.x);
    body.transform().SetPosition(position);
}

void BallControllerInfinite::FillerUsage() {
    tween::Fill(*UIManager::Instance->magnetFiller, 0, kMagnetSeconds)
        .OnComplete([self = Ref<BallControllerInfinite>(this)] {
            self->Magnet_Trigger->SetActive(false);
            UIManager::Instance->magnetBar->SetActive(false);
            self->MagnetParticle->SetActive(false);
        });
}

} // namespace game
