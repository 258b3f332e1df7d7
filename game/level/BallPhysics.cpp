/*
 * Fills in the level-mode hooks of NumberedBall: the look of a table row, the tally counts, the
 * player's speed changes and the failure at a spike. The controller is fetched in Awake only when
 * IsPlayer is set, so PlayerGrew, which uses it unchecked, must run only on the player ball. Gain
 * and loss use the same step, so one merge and one penalty cancel out.
 */
#include "game/level/BallPhysics.h"

#include "game/common/RunFailure.h"
#include "game/common/RunTally.h"
#include "game/data/DataManager.h"
#include "game/level/BallController.h"
#include "game/level/GameManager.h"
#include "game/services/NumberText.h"
#include "game/services/RemoteValues.h"
#include "platform/core/RequireComponent.h"

namespace game {

using namespace platform;

NumberedBall::RowLook BallPhysics::Row(std::int32_t index) const {
    const GameManager::BallsInfo& row = GameManager::Instance->_BallsInfo.at(std::size_t(index));
    return {row.BallColorMat, row.BallNoMat, row.BallScale, row.Ball};
}

void BallPhysics::Awake() {
    if (IsPlayer) _BallController = GetComponent<BallController>();
    NumberedBall::Awake();
}

void BallPhysics::Merging() {
    ++(IsPlayer ? RunTally::Get().playerMerges : RunTally::Get().looseMerges);
}

void BallPhysics::PlayerGrew() {
    _BallController->SparkParticle->Play();
    _BallController->ballFwdSpeed += kSpeedPerStep;
}

void BallPhysics::PlayerShrank() {
    if (IsPlayer) _BallController->ballFwdSpeed -= kSpeedPerStep;
}

void BallPhysics::Dropping() {
    ++RunTally::Get().penalties;
}

void BallPhysics::FailAtSpike(GameObject& spike) {
    // Stops a run that has already failed from being recorded, logged and counted again.
    if (RunHasFailed(GetComponent<Rigidbody>())) return;
    RecordFailure("SpikeHit");
    DataManager& data = *DataManager::Instance;
    RemoteValues::Instance->LogLevelCompleteFailedSpike(data.ModeNum, data.currentLevelNo);
    if (CountLevelFailure())
        OfferFailureInterstitial("Fail_Level_" + NumberText(data.currentLevelNo) +
                                 "_SpikeHit_Interstitial_Ad");
    // Without its old tag the spike no longer matches a tag test for it.
    spike.tag = "Untagged";
    EndFailedRun(RequireComponent<Rigidbody>(gameObject()));
}

} // namespace game
