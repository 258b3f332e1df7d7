/*
 * Watches for the finish volume and hands the ball's number, row, scale and skin to one of two
 * finales, chosen by the current level's isFinishScanario2. Each hand-off prepares the finale
 * first, then tweens the ball to EndPos; on arrival the ball is deactivated and the finale's
 * MovePath starts. Manager and its CurrentLevel must be set before Awake, which already reads the
 * level.
 */
#include "game/level/BallController.h"

#include "game/level/FinishScenario.h"
#include "game/level/FinishScenario2.h"
#include "game/level/GameManager.h"
#include "game/level/PlayerCameraTargetPoint.h"
#include "platform/core/RequireComponent.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace game {

using namespace platform;

namespace {

// The duration is fixed, so speed depends on the distance left: 4 units from EndPos the ball
// covers 4 units per second, 8 units away it covers 8.
constexpr float kMoveToEndSeconds = 1;

} // namespace

int& BallController::RunSkin() const {
    // Returned by reference, so a caller that assigns to it changes the manager's skin, which both
    // finales index with.
    return Manager->BallSkin_No;
}

void BallController::Awake() {
    BallControllerBase::Awake();
    _camTarget->iscurved = Manager->CurrentLevel->isCurved;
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
    GamePlayScreen->SetActive(false);
}

void BallController::HandOffToTileFinale() {
    FinishScenario2& finale = *Manager->CurrentLevel->_Finish_Scene2;
    IsStartGame = false;
    finale.BallCurrentNo = _BallPhysics->BallCurrentNo;
    finale.CurrentBallIndex = _BallPhysics->BallIndex;
    // Here the renderer sits on the first child of Ball; the glass wall finale has it on Ball
    // itself.
    finale.ChangeMaterial(RequireComponent<MeshRenderer>(finale.Ball->GetChild(0).gameObject()),
                          _BallPhysics->BallIndex);
    finale.Ball->SetLocalScale(Vec3(_BallPhysics->BallScale));
    finale.Ball1_Skins.at(Manager->BallSkin_No)->SetActive(true);
    // The completion runs about a second after this function has returned, so it keeps its own
    // Refs to the finale and the ball.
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
    finale.ChangeMaterial(RequireComponent<MeshRenderer>(finale.Ball->gameObject()), _BallPhysics->BallIndex);
    finale.Ball->SetLocalScale(Vec3(_BallPhysics->BallScale));
    finale.Ball1_Skins.at(skin)->SetActive(true);
    finale.Ball2_Skins.at(skin)->SetActive(true);
    finale.ChangeMaterial(RequireComponent<MeshRenderer>(*finale.EndBall), finale.CurrentBallIndex);
    // The end ball copies the scale of the player's first child as it is now, not the row's
    // BallScale.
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

} // namespace game
