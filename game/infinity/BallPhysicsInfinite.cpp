#include "game/infinity/BallPhysicsInfinite.h"

#include "game/audio/SoundManager.h"
#include "game/common/RunFailure.h"
#include "game/common/CameraBumps.h"
#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/InfiniteModeManager.h"
#include "game/infinity/SnakeFollower.h"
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
constexpr float kDropPunch = 0.4f; // of the new scale
constexpr float kDropPunchSeconds = 0.25f;
constexpr float kDroppedGrowSeconds = 0.2f;
constexpr float kDroppedPunch = 0.25f; // of the player's scale
constexpr float kDroppedPunchSeconds = 0.5f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1;
constexpr float kDroppedPush = 10;
const Vec3 kDropOffset{0.01f, 0.01f, 0};
constexpr const char* kSpikeAdvertName = "Infinity_Mode_Fail_SpikeHit_Interstitial_Ad";

const InfiniteModeManager::BallsInfo& Row(std::int32_t index) {
    return InfiniteModeManager::Instance->_BallsInfo.at(std::size_t(index));
}

} // namespace

void BallPhysicsInfinite::Awake() {
    if (IsPlayer) _BallController = GetComponent<BallControllerInfinite>();
    if (isdeductBall) Invoke("DestroyBall", kDroppedLifetime, [this] { DestroyBall(); });
    newMaterials = Ballbody->sharedMaterials;
    ChangeMaterial(BallIndex);
}

void BallPhysicsInfinite::ChangeMaterial(std::int32_t _BallIndex) {
    const InfiniteModeManager::BallsInfo& row = Row(_BallIndex);
    newMaterials.at(0) = row.BallColorMat;
    newMaterials.at(1) = row.BallNoMat;
    Ballbody->sharedMaterials = newMaterials;
}

// Runs on both sides of a touch; the ball whose handler runs first survives and deactivates the other.
// The player's objects are not tagged "Ball", so a loose ball never absorbs the player.
void BallPhysicsInfinite::OnCollisionStay(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Ball")) return;
    TempBall = collision.gameObject->GetComponentInParent<BallPhysicsInfinite>();
    if (!TempBall || TempBall.get() == this) return;
    if (TempBall->BallCurrentNo != BallCurrentNo || TempBall->Counter_Index != Counter_Index) return;
    if (BallCurrentNo >= kTierTop) ++Counter_Index;
    BallScale = TempBall->BallScale;
    NewBallData(2 * BallCurrentNo, BallIndex + 1);
    TempBall->Die();
    if (BallCurrentNo > kTierTop) BallCurrentNo = 2;
}

void BallPhysicsInfinite::NewBallData(std::int32_t newNumber, std::int32_t NewBallIndex) {
    BallIndex = NewBallIndex;
    BallCurrentNo = newNumber;
    ChangeMaterial(NewBallIndex);
    Transform& body = Ballbody->transform();
    body.SetLocalScale(Vec3(BallScale));
    BallScale = Row(NewBallIndex).BallScale;
    if (IsPlayer) {
        SoundManager::instance->PlayHitSound();
        _BallController->SparkParticle->Play();
        _snakeBall->AddBodyPart();
        CameraBumps::Knock(CameraBumps::Kind::Merge);
    }
    tween::Scale(body, BallScale + kPopAbove, kPopSeconds)
        .SetEase(tween::Ease::Linear)
        .OnComplete([self = Ref<BallPhysicsInfinite>(this)] {
            tween::Scale(self->Ballbody->transform(), self->BallScale, kSettleSeconds)
                .SetEase(tween::Ease::Linear);
        });
}

void BallPhysicsInfinite::OnTriggerEnter(Collider& other) {
    if (!IsPlayer) return;
    GameObject& spike = other.gameObject();
    if (!spike.CompareTag("Obstacle")) return;
    CameraBumps::Knock(CameraBumps::Kind::Spike);
    if (BallCurrentNo > 2 || Counter_Index > 0) {
        if (!isBallInstantiate) DropAtSpike(spike);
    } else {
        FailAtSpike(spike);
    }
}

void BallPhysicsInfinite::DropAtSpike(GameObject& spike) {
    isBallInstantiate = true;
    spike.tag = "Untagged"; // it never acts again
    SoundManager::instance->PlayDropSound();
    DeductNumber(BallCurrentNo / 2, BallIndex - 1);
}

void BallPhysicsInfinite::FailAtSpike(GameObject& spike) {
    RecordFailure("SpikeHit");
    RemoteValues::Instance->LogLevelCompleteFailedSpikeInfinity(kEndlessMode);
    OfferFailureInterstitial(kSpikeAdvertName);
    spike.tag = "Untagged";
    RequireComponent<Rigidbody>(gameObject()).isKinematic = true;
    ReloadEndlessRun();
}

// A 2 of tier t halves into the 8192 of tier t - 1. The next drop is possible once the dropped ball has
// grown and settled, 0.7 s from now.
void BallPhysicsInfinite::DeductNumber(std::int32_t newNumber, std::int32_t NewBallIndex) {
    BallIndex = NewBallIndex;
    BallCurrentNo = newNumber;
    if (newNumber <= 1 && Counter_Index >= 1) {
        --Counter_Index;
        BallCurrentNo = kTierTop;
    }
    ChangeMaterial(NewBallIndex);
    const InfiniteModeManager::BallsInfo& row = Row(NewBallIndex);
    BallScale = row.BallScale;
    Transform& body = Ballbody->transform();
    body.SetLocalScale(Vec3(BallScale));
    tween::PunchScale(body, Vec3(kDropPunch * BallScale), kDropPunchSeconds, kPunchVibrato, kPunchElasticity);

    GameObject& dropped = Instantiate(*row.Ball, transform().position() + kDropOffset, IdentityQuat());
    tween::Scale(dropped.transform(), BallScale, kDroppedGrowSeconds)
        .SetEase(tween::Ease::Linear)
        .OnComplete([droppedBall = Ref<GameObject>(dropped), self = Ref<BallPhysicsInfinite>(this)] {
            tween::PunchScale(droppedBall->transform(), Vec3(kDroppedPunch * self->BallScale),
                              kDroppedPunchSeconds, kPunchVibrato, kPunchElasticity)
                .OnComplete([self] { self->isBallInstantiate = false; });
        });
    RequireComponent<Rigidbody>(dropped).AddForce(kDroppedPush * transform().right());
    _snakeBall->DeAttachBodyPart();
}

void BallPhysicsInfinite::DestroyBall() {
    Destroy(gameObject());
}

void BallPhysicsInfinite::Die() {
    gameObject().SetActive(false);
}

} // namespace game
