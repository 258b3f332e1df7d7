#include "game/common/NumberedBall.h"

#include "game/audio/SoundManager.h"
#include "game/common/CameraBumps.h"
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
constexpr float kDroppedPunch = 0.25f; // of the new scale
constexpr float kDroppedPunchSeconds = 0.5f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1;
const Vec3 kDropOffset{0.01f, 0.01f, 0};

} // namespace

void NumberedBall::Awake() {
    newMaterials = Ballbody->sharedMaterials;
    ChangeMaterial(BallIndex);
}

void NumberedBall::ChangeMaterial(std::int32_t _BallIndex) {
    const RowLook row = Row(_BallIndex);
    newMaterials.at(0) = row.color;
    newMaterials.at(1) = row.number;
    Ballbody->sharedMaterials = newMaterials;
}

// Runs on both sides of a touch, on every physics step of it; the ball whose handler runs first survives
// and deactivates the other, whose handler then no longer runs. The player's objects are not tagged
// "Ball", so a loose ball never absorbs the player.
void NumberedBall::OnCollisionStay(const Collision& collision) {
    if (!CanMerge()) return;
    if (!collision.gameObject || !collision.gameObject->CompareTag("Ball")) return;
    TempBall = collision.gameObject->GetComponentInParent<NumberedBall>();
    if (!TempBall || TempBall.get() == this) return;
    if (!Matches(*TempBall)) return;
    Merging();
    BallScale = TempBall->BallScale;
    NewBallData(2 * BallCurrentNo, BallIndex + 1);
    TempBall->Die();
    Merged();
}

void NumberedBall::NewBallData(std::int32_t newNumber, std::int32_t NewBallIndex) {
    BallIndex = NewBallIndex;
    BallCurrentNo = newNumber;
    ChangeMaterial(NewBallIndex);
    Transform& body = Ballbody->transform();
    body.SetLocalScale(Vec3(BallScale));
    BallScale = Row(NewBallIndex).scale;
    if (IsPlayer) {
        SoundManager::instance->PlayHitSound();
        PlayerGrew();
        CameraBumps::Knock(CameraBumps::Kind::Merge);
    }
    tween::Scale(body, BallScale + kPopAbove, kPopSeconds)
        .SetEase(tween::Ease::Linear)
        .OnComplete([self = Ref<NumberedBall>(this)] {
            tween::Scale(self->Ballbody->transform(), self->BallScale, kSettleSeconds)
                .SetEase(tween::Ease::Linear);
        });
}

void NumberedBall::OnTriggerEnter(Collider& other) {
    if (!IsPlayer) return;
    GameObject& spike = other.gameObject();
    if (!spike.CompareTag("Obstacle")) return;
    // A spike met while a drop runs is passed unharmed, and the camera shows nothing of it.
    if (CanHalve() && isBallInstantiate) return;
    CameraBumps::Knock(CameraBumps::Kind::Spike);
    if (CanHalve())
        DropAtSpike(spike);
    else
        FailAtSpike(spike);
}

void NumberedBall::DropAtSpike(GameObject& spike) {
    isBallInstantiate = true;
    Dropping();
    spike.tag = "Untagged"; // it never acts again
    SoundManager::instance->PlayDropSound();
    DeductNumber(BallCurrentNo / 2, BallIndex - 1);
}

void NumberedBall::DeductNumber(std::int32_t newNumber, std::int32_t NewBallIndex) {
    BallIndex = NewBallIndex;
    TakeHalvedNumber(newNumber);
    ChangeMaterial(NewBallIndex);
    const RowLook row = Row(NewBallIndex);
    BallScale = row.scale;
    Transform& body = Ballbody->transform();
    body.SetLocalScale(Vec3(BallScale));
    tween::PunchScale(body, Vec3(kDropPunch * BallScale), kDropPunchSeconds, kPunchVibrato, kPunchElasticity);

    GameObject& dropped = Instantiate(*row.ball, transform().position() + kDropOffset, IdentityQuat());
    Dropped(dropped);
    tween::Scale(dropped.transform(), BallScale, kDroppedGrowSeconds)
        .SetEase(tween::Ease::Linear)
        .OnComplete([droppedBall = Ref<GameObject>(dropped), self = Ref<NumberedBall>(this)] {
            tween::PunchScale(droppedBall->transform(), Vec3(kDroppedPunch * self->BallScale),
                              kDroppedPunchSeconds, kPunchVibrato, kPunchElasticity)
                .OnComplete([droppedBall, self] {
                    self->isBallInstantiate = false;
                    self->DropEnded(*droppedBall);
                });
        });
    RequireComponent<Rigidbody>(dropped).AddForce(DropPush() * transform().right());
    PlayerShrank();
}

void NumberedBall::Die() {
    gameObject().SetActive(false);
}

} // namespace game
