#include "game/level/BallController.h"

#include "game/frontend/UIManager.h"
#include "game/level/FinishScenario.h"
#include "game/level/FinishScenario2.h"
#include "game/level/GameManager.h"
#include "game/level/PlayerCameraTargetPoint.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"

namespace game {

using namespace platform;

namespace {

MeshRenderer& RendererOn(const GameObject& object) {
    auto* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer) throw MissingReference("no MeshRenderer on \"" + object.name + "\"");
    return *renderer;
}

constexpr float kMagnetSeconds = 5;
constexpr float kMoveToEndSeconds = 1;

} // namespace

void BallController::Awake() {
    MainCam = Camera::main();
    BallSkin.at(Manager->BallSkin_No)->SetActive(true);
    _camTarget->iscurved = Manager->CurrentLevel->isCurved;
}

void BallController::OnEnable() {
    InputSystem& input = InputSystem::Get();
    fingerDown_ = input.OnFingerDown(*this, [this](const Finger& f) { FingerDown(f); });
    fingerUp_ = input.OnFingerUp(*this, [this](const Finger& f) { FingerUp(f); });
}

void BallController::OnDisable() {
    fingerDown_.Reset();
    fingerUp_.Reset();
    // Its lift will not be heard while disabled.
    FingerSwipe.reset();
}

// Only the first finger down steers, until it lifts; the ball's x at that moment anchors the drag.
void BallController::FingerDown(const Finger& finger) {
    if (FingerSwipe) return;
    FingerSwipe = finger.index;
    TouchStartXPos = transform().position().x;
}

void BallController::FingerUp(const Finger& finger) {
    if (FingerSwipe == finger.index) FingerSwipe.reset();
}

float BallController::ClampToTrack(float x) const {
    return isCurvedMission ? x : Clamp(x, -0.5f * TrackWidth, 0.5f * TrackWidth);
}

float BallController::SteeringTargetX() const {
    const Finger& finger = InputSystem::Get().finger(*FingerSwipe);
    const float dx = finger.GetWorldPosition(kFingerDepth, *MainCam).x -
                     finger.GetStartWorldPosition(kFingerDepth, *MainCam).x;
    return ClampToTrack(TouchStartXPos + touchSensitivity * dx);
}

void BallController::FixedUpdate() {
    if (!IsStartGame) return;
    Rigidbody& body = *Ball_Rb;
    velocity = vec3::forward * ballFwdSpeed;
    if (FingerSwipe) velocity.x += (SteeringTargetX() - body.position().x) * ballHorSpeed;
    // Gravity and bounces keep the vertical velocity.
    body.velocity = Vec3(velocity.x, body.velocity.y, velocity.z);
    Vec3 position = body.position();
    position.x = ClampToTrack(position.x);
    body.transform().SetPosition(position);
}

void BallController::OnTriggerEnter(Collider& other) {
    GameObject& finish = other.gameObject();
    // A second collider of the ball may meet the volume in the same step; the volume fires once.
    if (!finish.CompareTag("Finish") || !finish.activeInHierarchy()) return;
    finish.SetActive(false);
    finishTime_ = Time::timeAsDouble();
    if (Manager->CurrentLevel->isFinishScanario2)
        HandOffToTileFinale();
    else
        HandOffToGlassWallFinale();
    UIManager::Instance->GamePlayScreen->SetActive(false);
}

void BallController::HandOffToTileFinale() {
    FinishScenario2& finale = *Manager->CurrentLevel->_Finish_Scene2;
    IsStartGame = false;
    finale.BallCurrentNo = _BallPhysics->BallCurrentNo;
    finale.CurrentBallIndex = _BallPhysics->BallIndex;
    finale.ChangeMaterial(RendererOn(finale.Ball->GetChild(0).gameObject()), _BallPhysics->BallIndex);
    finale.Ball->SetLocalScale(Vec3(_BallPhysics->BallScale));
    finale.Ball1_Skins.at(Manager->BallSkin_No)->SetActive(true);
    MoveToEndThen([Finish_Scene2 = Ref<FinishScenario2>(finale), self = Ref<BallController>(this)] {
        self->gameObject().SetActive(false);
        Finish_Scene2->MovePath();
    });
}

void BallController::HandOffToGlassWallFinale() {
    FinishScenario& finale = *Manager->CurrentLevel->_Finish_Scene;
    const int skin = Manager->BallSkin_No;
    IsStartGame = false;
    finale.BallCurrentNo = _BallPhysics->BallCurrentNo;
    finale.CurrentBallIndex = _BallPhysics->BallIndex;
    finale.ChangeMaterial(RendererOn(finale.Ball->gameObject()), _BallPhysics->BallIndex);
    finale.Ball->SetLocalScale(Vec3(_BallPhysics->BallScale));
    finale.Ball1_Skins.at(skin)->SetActive(true);
    finale.Ball2_Skins.at(skin)->SetActive(true);
    finale.ChangeMaterial(RendererOn(*finale.EndBall), finale.CurrentBallIndex);
    finale.EndBall->transform().SetLocalScale(transform().GetChild(0).localScale());
    finale.EndBallScreen.at(skin)->SetActive(true);
    MoveToEndThen([Finish_Scene = Ref<FinishScenario>(finale), self = Ref<BallController>(this)] {
        self->gameObject().SetActive(false);
        Finish_Scene->MovePath();
    });
}

void BallController::MoveToEndThen(std::function<void()> completion) {
    tween::Move(transform(), Manager->CurrentLevel->EndPos->position(), kMoveToEndSeconds)
        .SetEase(tween::Ease::Linear)
        .OnComplete(std::move(completion));
}

void BallController::FillerUsage() {
    tween::Fill(*UIManager::Instance->magnetFiller, 0, kMagnetSeconds)
        .OnComplete([self = Ref<BallController>(this)] {
            self->Magnet_Trigger->SetActive(false);
            UIManager::Instance->magnetBar->SetActive(false);
            self->MagnetParticle->SetActive(false);
        });
}

} // namespace game
