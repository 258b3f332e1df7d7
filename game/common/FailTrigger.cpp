#include "game/common/FailTrigger.h"

#include "game/common/RunFailure.h"
#include "game/data/DataManager.h"
#include "game/services/NumberText.h"
#include "game/services/RemoteValues.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/water/WaterSurface.h"

namespace game {

using namespace platform;

void FailTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (RunHasFailed(other.attachedRigidbody())) return;
    RecordFailure("OutOfBoundary");
    if (EndlessMode()) {
        ResetFailureCount();
        EndlessFailure();
    } else if (CountLevelFailure()) {
        const int level = DataManager::Instance->currentLevelNo;
        RemoteValues::Instance->LogLevelCompleteFailedWaterAftercounter(kLevelMode, level);
        OfferFailureInterstitial("Fail_Level_" + NumberText(level) + "_OutOfBoundary_Interstitial_Ad");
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
