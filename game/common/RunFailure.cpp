/*
 * Holds the steps that a failure handler strings together: test for an earlier failure, record,
 * count, perhaps offer an advert, then freeze and reload. The body's kinematic flag doubles as the
 * mark of a failed run, and the advert count lives in DataManager.
 */
#include "game/common/RunFailure.h"

#include "game/common/RunTally.h"
#include "game/data/DataManager.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/RemoteValues.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace game {

bool EndlessMode() {
    return DataManager::Instance->ModeNum == kEndlessMode;
}

bool RunHasFailed(const platform::Rigidbody* playerBody) {
    return playerBody && playerBody->isKinematic;
}

void RecordFailure(const char* cause) {
    const DataManager* data = DataManager::Instance.get();
    // Without a DataManager the failure is still noted, with level 0 and mode 0, which reads as
    // level mode.
    RunTally::Get().failures.push_back(
        {cause, data ? data->currentLevelNo : 0, data ? data->ModeNum : 0, platform::Time::timeAsDouble()});
}

void ResetFailureCount() {
    DataManager::Instance->FailAdsCounter = 0;
}

bool CountLevelFailure() {
    DataManager& data = *DataManager::Instance;
    // From 0, the first failure raises the count to 1 and answers false; the second finds 1, sets
    // it back to 0 and answers true.
    if (data.FailAdsCounter < 1) {
        ++data.FailAdsCounter;
        return false;
    }
    data.FailAdsCounter = 0;
    return true;
}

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

void ReloadEndlessRun() {
    platform::SceneManager::LoadSceneAsync(platform::SceneManager::ActiveSceneName());
}

} // namespace game
