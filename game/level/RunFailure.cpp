/*
 * Gives the failure paths their shared steps: tallying the failure, offering an interstitial and
 * restarting the level. The steps are independent functions, so the caller sets their order, and
 * the scene reload belongs last.
 */
#include "game/level/RunFailure.h"

#include "game/data/DataManager.h"
#include "game/level/RunTally.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/RemoteValues.h"
#include "platform/core/Time.h"

namespace game {

void OfferFailureInterstitial(const std::string& eventName) {
    if (DataManager::Instance->RemoveAdsGetSet() != 0) return;
    RemoteValues::Instance->LogInterstitialEvent(eventName);
    EventAnalyticsHandler::Instance->LogCustomAnalyticsEvent(eventName);
    RemoteValues::Instance->Show_Interstital();
}

void EndFailedRun(platform::Rigidbody& playerBody) {
    playerBody.isKinematic = true;
    platform::SceneManager::LoadScene(platform::SceneManager::ActiveSceneName());
}

void RecordFailure(const char* cause) {
    // The data manager may be absent here; level and mode are then recorded as 0, so the failure
    // still counts.
    const DataManager* data = DataManager::Instance.get();
    RunTally::Get().failures.push_back(
        {cause, data ? data->currentLevelNo : 0, data ? data->ModeNum : 0, platform::Time::timeAsDouble()});
}

} // namespace game
