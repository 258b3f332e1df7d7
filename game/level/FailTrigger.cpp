/*
 * Ends the run when a collider whose object is tagged "Player" enters this volume. The failure is
 * recorded first, then the mode and a counter kept in DataManager decide whether an interstitial
 * is offered, and last the player's body is used for the splash and passed to EndFailedRun. Level
 * and endless runs differ in how they count and in what they log.
 */
#include "game/level/FailTrigger.h"

#include "game/data/DataManager.h"
#include "game/level/RunFailure.h"
#include "game/services/NumberText.h"
#include "game/services/RemoteValues.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/water/WaterSurface.h"

namespace game {

using namespace platform;

namespace {
constexpr int kLevelMode = 0;
constexpr int kEndlessMode = 1;
} // namespace

void FailTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    RecordFailure("OutOfBoundary");
    DataManager& data = *DataManager::Instance;
    // In level mode a failure at 0 only raises the counter to 1; a failure that finds 1 resets it
    // to 0 and makes the offer. Endless mode makes the offer in either case.
    if (data.FailAdsCounter >= 1) {
        data.FailAdsCounter = 0;
        if (data.ModeNum == kLevelMode) {
            RemoteValues::Instance->LogLevelCompleteFailedWaterAftercounter(kLevelMode, data.currentLevelNo);
            OfferFailureInterstitial("Fail_Level_" + NumberText(data.currentLevelNo) +
                                     "_OutOfBoundary_Interstitial_Ad");
        } else {
            EndlessFailure();
        }
    } else if (data.ModeNum == kEndlessMode) {
        EndlessFailure();
    } else {
        data.FailAdsCounter = platform::SaturatingAdd(data.FailAdsCounter, 1);
    }
    gameObject().SetActive(false);
    // The player's collider may sit on the body's own object or on a child of it.
    Rigidbody* body = other.attachedRigidbody();
    if (!body)
        throw MissingReference("no Rigidbody on the player collider \"" + other.gameObject().name + "\"");
    // The run reloads at once; the splash spreads on in the reloaded scene's water.
    platform::water::Splash(body->position(), 1);
    EndFailedRun(*body);
}

void FailTrigger::EndlessFailure() {
    RemoteValues::Instance->LogLevelCompleteFailedWaterAftercounterInfinity(kEndlessMode);
    OfferFailureInterstitial(kEndlessAdvertName);
}

} // namespace game
