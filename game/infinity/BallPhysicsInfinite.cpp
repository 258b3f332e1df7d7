/*
 * Supplies the endless-mode answers to the questions and events of NumberedBall. A ball's rank is
 * its number together with its tier, Counter_Index, and the merge and halving hooks keep the two
 * in step. Looks come from the scene manager's table, indexed by BallIndex. A dropped ball also
 * tracks its drop state and its contacts with the player, which together decide when it is tagged
 * "Ball".
 */
#include "game/infinity/BallPhysicsInfinite.h"

#include "game/common/RunFailure.h"
#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/InfiniteModeManager.h"
#include "game/infinity/SnakeFollower.h"
#include "game/services/RemoteValues.h"
#include "platform/core/RequireComponent.h"
#include "platform/physics/Collision.h"

namespace game {

using namespace platform;

namespace {
constexpr const char* kSpikeAdvertName = "Infinity_Mode_Fail_SpikeHit_Interstitial_Ad";

bool IsPlayerContact(const Collision& collision) {
    return collision.gameObject && collision.gameObject->CompareTag("Player");
}
} // namespace

NumberedBall::RowLook BallPhysicsInfinite::Row(std::int32_t index) const {
    const InfiniteModeManager::BallsInfo& row =
        InfiniteModeManager::Instance->_BallsInfo.at(std::size_t(index));
    return {row.BallColorMat, row.BallNoMat, row.BallScale, row.Ball};
}

bool BallPhysicsInfinite::CanMerge() const {
    // In a table of 14 rows, index 12 can still merge and index 13 cannot.
    return std::size_t(BallIndex) + 1 < InfiniteModeManager::Instance->_BallsInfo.size();
}

bool BallPhysicsInfinite::Matches(const NumberedBall& other) const {
    const auto* endless = dynamic_cast<const BallPhysicsInfinite*>(&other);
    // Equal numbers are not enough: a 4 of tier 0 does not match a 4 of tier 1. A ball of another
    // kind fails the cast and never matches.
    return endless && other.BallCurrentNo == BallCurrentNo && endless->Counter_Index == Counter_Index;
}

void BallPhysicsInfinite::Awake() {
    // Only the player ball gets a controller, which PlayerGrew relies on.
    if (IsPlayer) _BallController = GetComponent<BallControllerInfinite>();
    if (isdeductBall) Invoke("DestroyBall", kDroppedLifetime, [this] { DestroyBall(); });
    NumberedBall::Awake();
}

void BallPhysicsInfinite::OnCollisionEnter(const Collision& collision) {
    if (IsPlayerContact(collision)) ++playerTouches;
}

void BallPhysicsInfinite::OnCollisionExit(const Collision& collision) {
    // The zero check keeps the count from going negative on an exit whose enter was not counted.
    if (!IsPlayerContact(collision) || playerTouches == 0) return;
    --playerTouches;
    BecomeCollectibleWhenClear();
}

void BallPhysicsInfinite::Dropped(GameObject& dropped) {
    dropped.tag = "Untagged";
    RequireComponent<BallPhysicsInfinite>(dropped).drop = DropState::Running;
}

void BallPhysicsInfinite::DropEnded(GameObject& dropped) {
    auto& ball = RequireComponent<BallPhysicsInfinite>(dropped);
    ball.drop = DropState::Ended;
    ball.BecomeCollectibleWhenClear();
}

// Called both when the drop ends and when a player contact ends, since either may come last. Going
// back to None stops later exits from tagging the ball again.
void BallPhysicsInfinite::BecomeCollectibleWhenClear() {
    if (drop != DropState::Ended || playerTouches > 0) return;
    gameObject().tag = "Ball";
    drop = DropState::None;
}

void BallPhysicsInfinite::Merging() {
    // Runs while the number is still the old one, so an 8192 raises the tier here.
    if (BallCurrentNo >= kTierTop) ++Counter_Index;
}

void BallPhysicsInfinite::Merged() {
    // 8192 doubled is 16384, which wraps to 2 in the tier that Merging has just raised.
    if (BallCurrentNo > kTierTop) BallCurrentNo = 2;
}

void BallPhysicsInfinite::PlayerGrew() {
    _BallController->SparkParticle->Play();
    _snakeBall->AddBodyPart();
}

void BallPhysicsInfinite::PlayerShrank() {
    _snakeBall->DeAttachBodyPart();
}

void BallPhysicsInfinite::FailAtSpike(GameObject& spike) {
    // A second spike touched after the failure stops here, so one run records one failure and
    // reloads once.
    if (RunHasFailed(GetComponent<Rigidbody>())) return;
    RecordFailure("SpikeHit");
    RemoteValues::Instance->LogLevelCompleteFailedSpikeInfinity(kEndlessMode);
    OfferFailureInterstitial(kSpikeAdvertName);
    spike.tag = "Untagged";
    RequireComponent<Rigidbody>(gameObject()).isKinematic = true;
    ReloadEndlessRun();
}

void BallPhysicsInfinite::TakeHalvedNumber(std::int32_t newNumber) {
    BallCurrentNo = newNumber;
    // Halving a 2 of tier 1 gives 1, which becomes 8192 of tier 0; halving a 4 gives 2 and keeps
    // its tier.
    if (newNumber <= 1 && Counter_Index >= 1) {
        --Counter_Index;
        BallCurrentNo = kTierTop;
    }
}

void BallPhysicsInfinite::DestroyBall() {
    Destroy(gameObject());
}

} // namespace game
