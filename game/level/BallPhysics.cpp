#include "game/level/BallPhysics.h"

#include "game/audio/SoundManager.h"
#include "game/common/RunFailure.h"
#include "game/common/RunTally.h"
#include "game/data/DataManager.h"
#include "game/common/CameraBumps.h"
#include "game/level/BallController.h"
#include "game/level/GameManager.h"
#include "game/services/NumberText.h"
#include "game/services/RemoteValues.h"
#include "platform/core/RequireComponent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace game {

using namespace platform;

namespace {

constexpr float kPopAbove = 0.5f; // the merged ball overshoots its new size by this much
constexpr float kPopSeconds = 0.125f;
constexpr float kSettleSeconds = 0.2f;
constexpr float kPenaltyPunch = 0.4f; // of the new scale
constexpr float kPenaltyPunchSeconds = 0.25f;
constexpr float kDropGrowSeconds = 0.2f;
constexpr float kDropPunch = 0.25f; // of the new scale
constexpr float kDropPunchSeconds = 0.5f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1;
const Vec3 kDropOffset{0.01f, 0.01f, 0};

const GameManager::BallsInfo& Row(int index) {
    return GameManager::Instance->_BallsInfo.at(index);
}

} // namespace

void BallPhysics::Awake() {
    if (IsPlayer) _BallController = GetComponent<BallController>();
    newMaterials = Ballbody->sharedMaterials;
    ChangeMaterial(BallIndex);
}

void BallPhysics::ChangeMaterial(int _BallIndex) {
    const GameManager::BallsInfo& row = Row(_BallIndex);
    newMaterials.at(0) = row.BallColorMat;
    newMaterials.at(1) = row.BallNoMat;
    Ballbody->sharedMaterials = newMaterials;
}

// Runs on every physics step of a touch. The ball whose handler runs first survives; the other is
// deactivated, so its own handler no longer runs. The player's root is not tagged "Ball", so only the
// player's handler merges a loose ball and the player.
void BallPhysics::OnCollisionStay(const Collision& collision) {
    if (BallCurrentNo >= kLargestNumber) return;
    if (!collision.gameObject || !collision.gameObject->CompareTag("Ball")) return;
    TempBall = collision.gameObject->GetComponentInParent<BallPhysics>();
    if (!TempBall || TempBall.get() == this) return;
    if (TempBall->BallCurrentNo != BallCurrentNo) return;
    ++(IsPlayer ? RunTally::Get().playerMerges : RunTally::Get().looseMerges);
    BallScale = TempBall->BallScale;
    NewBallData(2 * BallCurrentNo, BallIndex + 1);
    TempBall->Die();
}

void BallPhysics::NewBallData(int newNumber, int NewBallIndex) {
    BallIndex = NewBallIndex;
    BallCurrentNo = newNumber;
    ChangeMaterial(NewBallIndex);
    Transform& body = Ballbody->transform();
    body.SetLocalScale(Vec3(BallScale));
    BallScale = Row(NewBallIndex).BallScale;
    if (IsPlayer) {
        SoundManager::instance->PlayHitSound();
        _BallController->SparkParticle->Play();
        _BallController->ballFwdSpeed += kSpeedPerStep;
        CameraBumps::Knock(CameraBumps::Kind::Merge);
    }
    tween::Scale(body, BallScale + kPopAbove, kPopSeconds)
        .SetEase(tween::Ease::Linear)
        .OnComplete([self = Ref<BallPhysics>(this)] {
            tween::Scale(self->Ballbody->transform(), self->BallScale, kSettleSeconds)
                .SetEase(tween::Ease::Linear);
        });
}

void BallPhysics::OnTriggerEnter(Collider& other) {
    if (!IsPlayer) return;
    GameObject& obstacle = other.gameObject();
    if (!obstacle.CompareTag("Obstacle")) return;
    CameraBumps::Knock(CameraBumps::Kind::Spike);
    if (BallCurrentNo > 2) {
        if (!isBallInstantiate) HitObstacle(obstacle);
    } else {
        FailAtObstacle(obstacle);
    }
}

void BallPhysics::HitObstacle(GameObject& obstacle) {
    isBallInstantiate = true;
    ++RunTally::Get().penalties;
    obstacle.tag = "Untagged"; // it never acts again
    SoundManager::instance->PlayDropSound();
    DeductNumber(BallCurrentNo / 2, BallIndex - 1);
}

void BallPhysics::FailAtObstacle(GameObject& obstacle) {
    RecordFailure("SpikeHit");
    DataManager& data = *DataManager::Instance;
    RemoteValues::Instance->LogLevelCompleteFailedSpike(data.ModeNum, data.currentLevelNo);
    if (CountLevelFailure())
        OfferFailureInterstitial("Fail_Level_" + NumberText(data.currentLevelNo) +
                                 "_SpikeHit_Interstitial_Ad");
    obstacle.tag = "Untagged";
    EndFailedRun(RequireComponent<Rigidbody>(gameObject()));
}

// The next penalty is possible once the dropped ball has grown and settled, 0.7 s from now.
void BallPhysics::DeductNumber(int newNumber, int NewBallIndex) {
    BallIndex = NewBallIndex;
    BallCurrentNo = newNumber;
    ChangeMaterial(NewBallIndex);
    const GameManager::BallsInfo& row = Row(NewBallIndex);
    BallScale = row.BallScale;
    Transform& body = Ballbody->transform();
    body.SetLocalScale(Vec3(BallScale));
    tween::PunchScale(body, Vec3(kPenaltyPunch * BallScale), kPenaltyPunchSeconds, kPunchVibrato,
                      kPunchElasticity);

    GameObject& dropped = Instantiate(*row.Ball, transform().position() + kDropOffset, Quat(1, 0, 0, 0));
    tween::Scale(dropped.transform(), BallScale, kDropGrowSeconds)
        .SetEase(tween::Ease::Linear)
        .OnComplete([droppedBall = Ref<GameObject>(dropped), self = Ref<BallPhysics>(this)] {
            tween::PunchScale(droppedBall->transform(), Vec3(kDropPunch * self->BallScale), kDropPunchSeconds,
                              kPunchVibrato, kPunchElasticity)
                .OnComplete([self] { self->isBallInstantiate = false; });
        });
    RequireComponent<Rigidbody>(dropped).AddForce(transform().right());
    if (IsPlayer) _BallController->ballFwdSpeed -= kSpeedPerStep;
}

void BallPhysics::Die() {
    gameObject().SetActive(false);
}

} // namespace game
