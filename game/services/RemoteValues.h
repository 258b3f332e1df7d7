#pragma once
// The one way gameplay and screen code shows adverts and records what the player does. Every advert
// request goes to the ad controller in AdManager; every telemetry call becomes events for the event
// reporting service (each followed by a request to send its buffer at once) and the progression
// analytics service. It also fetches the remote settings, whose arrival switches the ad controller on,
// and survives every scene load.
//
// Names are built by joining fixed texts, numbers (NumberText) and the callers' texts with no separator.
// Where the mode is written by name it is GetModeName: "Infinity" for 1, "2048" for anything else.
#include <cstdint>
#include <functional>
#include <string>

#include "game/services/AdMediationController.h"
#include "platform/core/Engine.h"
#include "platform/services/ProgressionAnalytics.h"
#include "platform/services/RemoteConfig.h"

namespace game {

class RemoteValues : public platform::Behaviour<RemoteValues> {
public:
    static inline platform::Ref<RemoteValues> Instance;

    platform::Ref<AdMediationController> AdManager;

    // The two attribute records of the remote settings fetch; sent empty.
    using userAttributes = platform::services::UserAttributes;
    using appAttributes = platform::services::AppAttributes;

    void Awake() override;
    void Start() override;

    // ---- adverts ----
    void ShowLoadingAd();
    void HideLoadingAd();
    void Show_Banner_TopLeft();
    void Show_Banner_Top();
    void Show_Banner_TopRight();
    void Show_Banner_Center();
    void Show_Banner_CenterLeft();
    void Show_Banner_CenterRight();
    void Show_Banner_BottomLeft();
    void Show_Banner_Bottom();
    void Show_Banner_BottomRight();
    void Hide_Banner();
    void Show_Interstital();
    void Show_Rewarded_Video(std::function<void()> RewardCallBack);
    void TestRewardedCall();

    // ---- first-time-user events ----
    void LogOpenFirst_FTUX();
    void LogCustomFTUXEvent(const std::string& eventString);
    void LogLevelStart_FTUX(const std::string& levelName, std::int32_t levelNumber);
    void LogLevelCompleteFailed_FTUX(const std::string& levelName, std::int32_t levelNumber,
                                     float levelScore);
    void LogLevelCompleteSuccessful_FTUX(const std::string& levelName, std::int32_t levelNumber,
                                         float levelScore);

    // ---- navigation and buttons: the fixed name, reported and sent as a design event ----
    void LogOpenFirst();
    void LogSplash();
    void LogGameStart();
    void LogPlayerProfile();
    void LogPlayButton();
    void LogShopButton();
    void LogShopBackButton();
    void LogSkinSelectionButton();
    void LogSkinSelectionBackButton();
    void LogCharacterSelected();
    void LogVehicle_Selected();
    void LogWeapon_Selected();
    void LogGameCompleteHome();
    void LogGameCompleteRestart();
    void LogGameCompleteNext();
    void LogGameFailedHome();
    void LogGameFailedRestart();
    void LogGamePauseHome();
    void LogGamePauseRestart();
    void LogGamePauseResume();

    // ---- selections ----
    void LogSkinSelectButton(std::int32_t BallSkinNum);
    void LogSkinBuyButton(std::int32_t BallSkinNum);
    void LogSelectedLevel(std::int32_t selectedLevelNumber);
    void LogSelectedMode(std::int32_t selectedModeNumber);
    void LogModeNSelectedLevel(std::int32_t selectedModeNumber, std::int32_t selectedLevelNumber);
    void LogSelectedEnviornment(std::int32_t selectedEnvNumber);
    void LogSelectedEnviornmentMode(std::int32_t selectedEnvNumber, std::int32_t selectedModeNumber);
    void LogSelectedEnviornmentModeLevel(std::int32_t selectedModeNumber, std::int32_t selectedEnvNumber,
                                         std::int32_t selectedLevelNumber);

    // ---- level starts ----
    void LogLevelStart(std::int32_t levelNumber);
    void LogLevelStart(std::int32_t modeNumber, std::int32_t levelNumber);
    void LogInfinityLevelStart(std::int32_t modeNumber);
    void LogLevelStart(std::int32_t modeNumber, std::int32_t envNumber, std::int32_t levelNumber);
    void LogTaskStart(const std::string& taskName);

    // ---- level fails ----
    void LogLevelCompleteFailed(std::int32_t levelNumber, float levelScore);
    void LogLevelCompleteFailed(std::int32_t modeNumber, std::int32_t levelNumber, float levelScore);
    void LogLevelCompleteFailed(std::int32_t modeNumber, std::int32_t envNumber, std::int32_t levelNumber,
                                float levelScore);
    void LogLevelCompleteFailedWaterAftercounter(std::int32_t modeNumber, std::int32_t levelNumber);
    void LogLevelCompleteFailedWaterAftercounterInfinity(std::int32_t modeNumber);
    void LogLevelCompleteFailedSpike(std::int32_t modeNumber, std::int32_t levelNumber);
    void LogLevelCompleteFailedSpikeInfinity(std::int32_t modeNumber);
    void LogLevelCompleteFailedInfinityLessNumber(std::int32_t modeNumber, const std::string& HitNumber);
    void LogTaskFailed(const std::string& taskName, float taskScore);

    // ---- level completions ----
    void LogLevelCompleteSuccessful(std::int32_t levelNumber, float levelScore);
    void LogLevelCompleteSuccessful(std::int32_t modeNumber, std::int32_t levelNumber);
    void LogLevelCompleteSuccessful(std::int32_t modeNumber, std::int32_t levelNumber, float levelScore);
    void LogLevelCompleteSuccessful(std::int32_t modeNumber, std::int32_t envNumber, std::int32_t levelNumber,
                                    float levelScore);
    void LogTaskSuccessful(const std::string& taskName, float taskScore);

    // ---- adverts and rewards: the built name, reported and sent as a design event ----
    void LogCustomEvent(const std::string& eventName);
    void LogInterstitialEvent(const std::string& eventName);
    void LogRewardedEvent(const std::string& eventName, std::int32_t BallNumber);
    void LogRewardedForGamePlayEvent(const std::string& eventName, std::int32_t LevelNum);
    void LogRewardedForGamePlayInfinityEvent(const std::string& eventName);

    // ---- economy ----
    void LogResourceEvent(bool isAdd, float Ammount, const std::string& ItemType);
    void LogShopPurchaseEvent(std::int32_t price, const std::string& itemID, const std::string& itemName);
    void LogIAPPurchaseEvent(std::int32_t price, const std::string& itemID, const std::string& itemName);
    void LogRewardEvent(float rewardAmount, const std::string& rewardType);

    // ---- remote settings ----
    // Does nothing while this object's own active flag is off. Each call subscribes the completion
    // handler once more.
    void FetchRemoteSettings();
    void GetServerPlacementInfoResponse();

private:
    using ProgressionStatus = platform::services::ProgressionStatus;

    void ReportCounterEvent(const std::string& name);
    static std::string GetModeName(std::int32_t Num);
    void ApplyRemoteSettings(const platform::services::ConfigResponse& configResponse);
    void TestRewardedCallBack();

    // Reports `name` and sends a design event of the same name.
    void ReportDesign(const std::string& name);
    // Reports `reported`, then sends a progression event whose first level is `progression`.
    void ReportProgression(const std::string& reported, ProgressionStatus status,
                           const std::string& progression);
    void ReportProgression(const std::string& reported, ProgressionStatus status,
                           const std::string& progression, float score);
    // Reports `name`, then sends a progression event of that name with the score as its second level.
    void ReportTask(const std::string& name, ProgressionStatus status, float taskScore);
};

} // namespace game
