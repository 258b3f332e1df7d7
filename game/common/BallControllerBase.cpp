/*
 * Turns one finger's drag into sideways velocity for the ball. Finger events only record which
 * finger steers and where the ball was; each FixedUpdate then reads that finger's current position
 * and sets the body's velocity. Subscriptions last from OnEnable to OnDisable. The magnet runs as
 * a chain of two tweens, filling and then draining the bar, and the drain's completion switches
 * everything off.
 */
#include "game/common/BallControllerBase.h"

#include "platform/input/InputSystem.h"
#include "platform/tween/UiTweens.h"

namespace game {

using namespace platform;

void BallControllerBase::Awake() {
    MainCam = Camera::main();
    BallSkin.at(std::size_t(RunSkin()))->SetActive(true);
}

void BallControllerBase::OnEnable() {
    InputSystem& input = InputSystem::Get();
    fingerDown_ = input.OnFingerDown(*this, [this](const Finger& f) { FingerDown(f); });
    fingerUp_ = input.OnFingerUp(*this, [this](const Finger& f) { FingerUp(f); });
}

void BallControllerBase::OnDisable() {
    fingerDown_.Reset();
    fingerUp_.Reset();
    // Its lift will not be heard while disabled.
    FingerSwipe.reset();
}

// Only the first finger down steers, until it lifts; the ball's x at that moment anchors the drag.
void BallControllerBase::FingerDown(const Finger& finger) {
    // A second finger is ignored, and it does not take over when the first lifts; steering resumes
    // with a new touch.
    if (FingerSwipe) return;
    FingerSwipe = finger.index;
    TouchStartXPos = transform().position().x;
}

void BallControllerBase::FingerUp(const Finger& finger) {
    if (FingerSwipe == finger.index) FingerSwipe.reset();
}

float BallControllerBase::ClampToTrack(float x) const {
    return isCurvedMission ? x : Clamp(x, -0.5f * TrackWidth, 0.5f * TrackWidth);
}

// Call only while FingerSwipe is set. With the ball at x 1 on touch, sensitivity 2 and a drag of
// 0.5, the target is 2; a TrackWidth of 3 limits it to 1.5.
float BallControllerBase::SteeringTargetX() const {
    const Finger& finger = InputSystem::Get().finger(*FingerSwipe);
    const float dx = finger.GetWorldPosition(kFingerDepth, *MainCam).x -
                     finger.GetStartWorldPosition(kFingerDepth, *MainCam).x;
    return ClampToTrack(TouchStartXPos + touchSensitivity * dx);
}

void BallControllerBase::FixedUpdate() {
    if (!IsStartGame) return;
    Rigidbody& body = *Ball_Rb;
    velocity = vec3::forward * ballFwdSpeed;
    // Speed is proportional to the remaining distance: 0.5 away with ballHorSpeed 10 gives 5,
    // easing off near the target. With no finger down, x stays 0.
    if (FingerSwipe) velocity.x = (SteeringTargetX() - body.position().x) * ballHorSpeed;
    // Gravity and bounces keep the vertical velocity.
    body.velocity = Vec3(velocity.x, body.velocity.y, velocity.z);
    Vec3 position = body.position();
    // Limiting the target alone is not enough, since the body can still be carried past the edge,
    // so its position is held too.
    position.x = ClampToTrack(position.x);
    body.transform().SetPosition(position);
}

void BallControllerBase::SwitchMagnetOn() {
    Magnet_Trigger->SetActive(true);
    MagnetParticle->SetActive(true);
}

void BallControllerBase::FillMagnetBar() {
    magnetBar->SetActive(true);
    tween::Fill(*magnetFiller, 1, kMagnetFillSeconds).OnComplete([self = Ref<BallControllerBase>(this)] {
        self->FillerUsage();
    });
}

void BallControllerBase::FillerUsage() {
    tween::Fill(*magnetFiller, 0, kMagnetSeconds).OnComplete([self = Ref<BallControllerBase>(this)] {
        self->Magnet_Trigger->SetActive(false);
        self->magnetBar->SetActive(false);
        self->MagnetParticle->SetActive(false);
    });
}

void BallControllerBase::Dress(int skin) {
    int& runSkin = RunSkin();
    // The old skin goes off before the new one comes on, so dressing in the current skin leaves it
    // visible.
    BallSkin.at(std::size_t(runSkin))->SetActive(false);
    BallSkin.at(std::size_t(skin))->SetActive(true);
    runSkin = skin;
    BallSkinChangeParticle->SetActive(true);
}

} // namespace game
