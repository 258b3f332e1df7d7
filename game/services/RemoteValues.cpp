/*
 * Log methods build an event name and pass it to one of the private Report helpers, which send it
 * first to the event reporting service and then to the progression service. The economy methods
 * make their progression calls themselves, because they also carry amounts, currencies and items.
 * The advert methods only forward to AdManager, which must be set before they are called or a
 * settings response arrives. Awake starts the settings fetch, and its response later enables the
 * ad controller. Logging keeps no state here, so events go out in the order of the calls.
 */
#include "game/services/RemoteValues.h"

#include "game/data/CurrencyManager.h"
#include "game/services/NumberText.h"
#include "platform/services/ServicesSystem.h"

namespace game {

using platform::services::ProgressionStatus;
using platform::services::ResourceFlow;
using platform::services::ServicesSystem;

namespace {

// Looked up again on each call, so no reference to the service is stored in this class.
platform::services::ProgressionAnalytics& Progression() {
    return ServicesSystem::Get().progressionAnalytics();
}

// For whole numbers only: a float passed here would lose its fraction in the conversion, so float
// amounts and task scores call NumberText directly.
std::string N(std::int32_t value) {
    return NumberText(value);
}

} // namespace

// ---- lifecycle and remote settings ----

void RemoteValues::Awake() {
    // The first object to wake keeps Instance. A later one leaves it alone but still fetches the
    // settings and survives scene loads.
    if (!Instance) Instance = this;
    FetchRemoteSettings();
    platform::DontDestroyOnLoad(gameObject());
}

// The log methods do not check whether this has run; they hand their events to the progression
// service either way.
void RemoteValues::Start() {
    Progression().Initialize();
}

void RemoteValues::FetchRemoteSettings() {
    if (!gameObject().activeSelf()) return;
    platform::services::RemoteConfig& config = ServicesSystem::Get().remoteConfig();
    // Subscribing comes before the fetch, so a response that arrives during FetchConfigs still
    // finds its handler. The handler holds a Ref and tests it on arrival, because the response can
    // come after this object is gone.
    config.fetchCompleted.Subscribe(
        [self = platform::Ref<RemoteValues>(this)](const platform::services::ConfigResponse& response) {
            if (RemoteValues* facade = self.get())
                platform::Engine::Current().Guard(facade, "ApplyRemoteSettings",
                                                  [&] { facade->ApplyRemoteSettings(response); });
        });
    config.FetchConfigs(userAttributes{}, appAttributes{});
    // Written once the request has been made; the response itself is dealt with in
    // ApplyRemoteSettings.
    platform::Log::Message("Fetched Settings");
}

// Only the origin of the response is looked at, none of its values. Remote and Default both end in
// SetEnabled(true); any other origin leaves the ad controller as it was.
void RemoteValues::ApplyRemoteSettings(const platform::services::ConfigResponse& configResponse) {
    using platform::services::ConfigOrigin;
    switch (configResponse.origin) {
    case ConfigOrigin::Remote:
        GetServerPlacementInfoResponse();
        break;
    case ConfigOrigin::Default:
        AdManager->SetEnabled(true);
        break;
    default: // cached, or an origin this game does not know
        break;
    }
}

// Reads no placement data: it only enables the ad controller. Being public, it can also be called
// without a settings response.
void RemoteValues::GetServerPlacementInfoResponse() {
    AdManager->SetEnabled(true);
}

// ---- the two services ----

void RemoteValues::ReportCounterEvent(const std::string& name) {
    platform::services::EventReporting& reporting = ServicesSystem::Get().eventReporting();
    reporting.ReportEvent(name);
    // Asks for sending after every single event, so an event does not wait in the buffer for later
    // ones.
    reporting.SendBufferNow();
}

// Only 1 is told apart: 0, 2 and 7 all give "2048", so names built with this cannot distinguish
// those modes. Methods that need the exact mode write its number instead.
std::string RemoteValues::GetModeName(std::int32_t Num) {
    return Num == 1 ? "Infinity" : "2048";
}

void RemoteValues::ReportDesign(const std::string& name) {
    ReportCounterEvent(name);
    Progression().DesignEvent(name);
}

// The two names are separate because some fail events give the progression service a different
// text from the one reported. The status reaches only the progression service.
void RemoteValues::ReportProgression(const std::string& reported, ProgressionStatus status,
                                     const std::string& progression) {
    ReportCounterEvent(reported);
    Progression().ProgressionEvent(status, progression);
}

// The score is cut to a whole number for the progression service only, so 12.9 is sent as 12 and
// -12.9 as -12. The reported event carries no score.
void RemoteValues::ReportProgression(const std::string& reported, ProgressionStatus status,
                                     const std::string& progression, float score) {
    ReportCounterEvent(reported);
    Progression().ProgressionEvent(status, progression, TruncatedScore(score));
}

// Sending the score as text selects the overload with a second name level and keeps the fraction:
// 12.5 arrives as "12.5", where ReportProgression would send 12.
void RemoteValues::ReportTask(const std::string& name, ProgressionStatus status, float taskScore) {
    ReportCounterEvent(name);
    Progression().ProgressionEvent(status, name, NumberText(taskScore));
}

// ---- adverts ----

void RemoteValues::ShowLoadingAd() {
    // The loading advert is the controller's square banner, shown and hidden by its own pair of
    // calls, so its counterpart is HideLoadingAd and not Hide_Banner.
    AdManager->ShowSqaureBanner();
}
void RemoteValues::HideLoadingAd() {
    AdManager->HideSqaureBanner();
}
// This and the following Show_Banner methods differ only in the anchor they pass on.
void RemoteValues::Show_Banner_TopLeft() {
    AdManager->Show_Banner(BannerAnchor::TopLeft);
}
void RemoteValues::Show_Banner_Top() {
    AdManager->Show_Banner(BannerAnchor::TopCenter);
}
void RemoteValues::Show_Banner_TopRight() {
    AdManager->Show_Banner(BannerAnchor::TopRight);
}
void RemoteValues::Show_Banner_Center() {
    AdManager->Show_Banner(BannerAnchor::Centered);
}
void RemoteValues::Show_Banner_CenterLeft() {
    AdManager->Show_Banner(BannerAnchor::CenterLeft);
}
void RemoteValues::Show_Banner_CenterRight() {
    AdManager->Show_Banner(BannerAnchor::CenterRight);
}
void RemoteValues::Show_Banner_BottomLeft() {
    AdManager->Show_Banner(BannerAnchor::BottomLeft);
}
void RemoteValues::Show_Banner_Bottom() {
    AdManager->Show_Banner(BannerAnchor::BottomCenter);
}
void RemoteValues::Show_Banner_BottomRight() {
    AdManager->Show_Banner(BannerAnchor::BottomRight);
}
// Takes no anchor, so the caller need not remember where the banner was shown.
void RemoteValues::Hide_Banner() {
    AdManager->Hide_Banner();
}
void RemoteValues::Show_Interstital() {
    AdManager->ShowInterstitial();
}
// The callback is moved into the controller, which alone decides when it runs. Nothing is logged
// here; callers record rewards through the LogRewarded methods.
void RemoteValues::Show_Rewarded_Video(std::function<void()> RewardCallBack) {
    AdManager->ShowRewardedAd(std::move(RewardCallBack));
}
void RemoteValues::TestRewardedCall() {
    AdManager->ShowRewardedAd([self = platform::Ref<RemoteValues>(this)] { self->TestRewardedCallBack(); });
}
// Needs CurrencyManager::Instance to be set by the time the advert's callback runs, not when the
// advert is requested.
void RemoteValues::TestRewardedCallBack() {
    CurrencyManager::Instance->UpdateCurrencyAmount(10);
}

// ---- first-time-user events ----

void RemoteValues::LogOpenFirst_FTUX() {
    ReportDesign("Open_First_FTUX");
}
// The text is sent as given, without the "FTUX_" prefix the level methods add, so a caller who
// wants it must include it.
void RemoteValues::LogCustomFTUXEvent(const std::string& eventString) {
    ReportDesign(eventString);
}
// The level name and number are joined directly: "Tutorial" and 3 give "FTUX_Tutorial3".
void RemoteValues::LogLevelStart_FTUX(const std::string& levelName, std::int32_t levelNumber) {
    const std::string name = "FTUX_" + levelName + N(levelNumber);
    ReportProgression(name, ProgressionStatus::Start, name);
}
// Start, fail and complete share one name per level here. The progression service tells them apart
// by status, while the event reporting service receives the same name for all three.
void RemoteValues::LogLevelCompleteFailed_FTUX(const std::string& levelName, std::int32_t levelNumber,
                                               float levelScore) {
    const std::string name = "FTUX_" + levelName + N(levelNumber);
    ReportProgression(name, ProgressionStatus::Fail, name, levelScore);
}
void RemoteValues::LogLevelCompleteSuccessful_FTUX(const std::string& levelName, std::int32_t levelNumber,
                                                   float levelScore) {
    const std::string name = "FTUX_" + levelName + N(levelNumber);
    ReportProgression(name, ProgressionStatus::Complete, name, levelScore);
}

// ---- navigation and buttons ----

void RemoteValues::LogOpenFirst() {
    ReportDesign("Open_First");
}
void RemoteValues::LogSplash() {
    ReportDesign("Open_Splash");
}
void RemoteValues::LogGameStart() {
    ReportDesign("Game_Start");
}
void RemoteValues::LogPlayerProfile() {
    ReportDesign("Player_Profile");
}
void RemoteValues::LogPlayButton() {
    ReportDesign("Play_Button");
}
void RemoteValues::LogShopButton() {
    ReportDesign("Shop_Button");
}
void RemoteValues::LogShopBackButton() {
    ReportDesign("Shop_Back_Button");
}
void RemoteValues::LogSkinSelectionButton() {
    ReportDesign("Ball_Skin_Selection_Button");
}
void RemoteValues::LogSkinSelectionBackButton() {
    ReportDesign("Ball_Skin_Selection_Back_Button");
}
void RemoteValues::LogCharacterSelected() {
    ReportDesign("Character_Selected");
}
void RemoteValues::LogVehicle_Selected() {
    ReportDesign("Vehicle_Selected");
}
void RemoteValues::LogWeapon_Selected() {
    ReportDesign("Weapon_Selected");
}
void RemoteValues::LogGameCompleteHome() {
    ReportDesign("Game_Complete_Home");
}
void RemoteValues::LogGameCompleteRestart() {
    ReportDesign("Game_Complete_Restart");
}
void RemoteValues::LogGameCompleteNext() {
    ReportDesign("Game_Complete_Next");
}
void RemoteValues::LogGameFailedHome() {
    ReportDesign("Game_Failed_Home");
}
void RemoteValues::LogGameFailedRestart() {
    ReportDesign("Game_Failed_Restart");
}
void RemoteValues::LogGamePauseHome() {
    ReportDesign("Game_Pause_Home");
}
void RemoteValues::LogGamePauseRestart() {
    ReportDesign("Game_Pause_Restart");
}
void RemoteValues::LogGamePauseResume() {
    ReportDesign("Game_Pause_Resume");
}

// ---- selections ----

void RemoteValues::LogSkinSelectButton(std::int32_t BallSkinNum) {
    // The number goes straight into the name, so each skin becomes an event of its own: 4 gives
    // "Ball_Skin_Selected_4".
    ReportDesign("Ball_Skin_Selected_" + N(BallSkinNum));
}
void RemoteValues::LogSkinBuyButton(std::int32_t BallSkinNum) {
    ReportDesign("Ball_Skin_Buy_with_Ad_" + N(BallSkinNum));
}
void RemoteValues::LogSelectedLevel(std::int32_t selectedLevelNumber) {
    ReportDesign("Selected_Level_" + N(selectedLevelNumber));
}
// Writes the mode by name: 1 gives "Selected_Mode_Infinity" and 3 gives "Selected_Mode_2048".
void RemoteValues::LogSelectedMode(std::int32_t selectedModeNumber) {
    ReportDesign("Selected_Mode_" + GetModeName(selectedModeNumber));
}
// Writes the mode as a number, unlike LogSelectedMode: mode 1 and level 5 give
// "Mode1_Selected_Level_5".
void RemoteValues::LogModeNSelectedLevel(std::int32_t selectedModeNumber, std::int32_t selectedLevelNumber) {
    ReportDesign("Mode" + N(selectedModeNumber) + "_Selected_Level_" + N(selectedLevelNumber));
}
void RemoteValues::LogSelectedEnviornment(std::int32_t selectedEnvNumber) {
    ReportDesign("Selected_Env_" + N(selectedEnvNumber));
}
// The environment comes first here but second in LogSelectedEnviornmentModeLevel. All are plain
// integers, so the compiler accepts swapped arguments. Environment 2 and mode 1 give
// "Selected_Env2_Mode1".
void RemoteValues::LogSelectedEnviornmentMode(std::int32_t selectedEnvNumber,
                                              std::int32_t selectedModeNumber) {
    ReportDesign("Selected_Env" + N(selectedEnvNumber) + "_Mode" + N(selectedModeNumber));
}
// Mode 1, environment 2 and level 5 give "Mode1_Env2_Selected_Level_5".
void RemoteValues::LogSelectedEnviornmentModeLevel(std::int32_t selectedModeNumber,
                                                   std::int32_t selectedEnvNumber,
                                                   std::int32_t selectedLevelNumber) {
    ReportDesign("Mode" + N(selectedModeNumber) + "_Env" + N(selectedEnvNumber) + "_Selected_Level_" +
                 N(selectedLevelNumber));
}

// ---- level starts ----

void RemoteValues::LogLevelStart(std::int32_t levelNumber) {
    const std::string name = "Start_Level_" + N(levelNumber);
    ReportProgression(name, ProgressionStatus::Start, name);
}
// With two arguments the mode is written by name: 1 and 5 give "Mode_Infinity_Start_Level_5". The
// form with an environment writes it as a number.
void RemoteValues::LogLevelStart(std::int32_t modeNumber, std::int32_t levelNumber) {
    const std::string name = "Mode_" + GetModeName(modeNumber) + "_Start_Level_" + N(levelNumber);
    ReportProgression(name, ProgressionStatus::Start, name);
}
// Leaves out the level number, so every start in a mode has the same name, such as
// "Mode_Infinity_Start" for 1.
void RemoteValues::LogInfinityLevelStart(std::int32_t modeNumber) {
    const std::string name = "Mode_" + GetModeName(modeNumber) + "_Start";
    ReportProgression(name, ProgressionStatus::Start, name);
}
// Mode 1, environment 2 and level 5 give "Mode_1_Env2_Start_Level_5".
void RemoteValues::LogLevelStart(std::int32_t modeNumber, std::int32_t envNumber, std::int32_t levelNumber) {
    const std::string name =
        "Mode_" + N(modeNumber) + "_Env" + N(envNumber) + "_Start_Level_" + N(levelNumber);
    ReportProgression(name, ProgressionStatus::Start, name);
}
// The task name must match the one later given to LogTaskFailed or LogTaskSuccessful, since the
// status is the only other thing linking start and end.
void RemoteValues::LogTaskStart(const std::string& taskName) {
    ReportProgression(taskName, ProgressionStatus::Start, taskName);
}

// ---- level fails ----

void RemoteValues::LogLevelCompleteFailed(std::int32_t levelNumber, float levelScore) {
    const std::string name = "Failed_Level_" + N(levelNumber);
    ReportProgression(name, ProgressionStatus::Fail, name, levelScore);
}
// The mode is a number here, while the out-of-boundary and spike variants below write it by name.
// Mode 1 and level 5 give "Mode_1_Failed_Level_5".
void RemoteValues::LogLevelCompleteFailed(std::int32_t modeNumber, std::int32_t levelNumber,
                                          float levelScore) {
    const std::string name = "Mode_" + N(modeNumber) + "_Failed_Level_" + N(levelNumber);
    ReportProgression(name, ProgressionStatus::Fail, name, levelScore);
}
void RemoteValues::LogLevelCompleteFailed(std::int32_t modeNumber, std::int32_t envNumber,
                                          std::int32_t levelNumber, float levelScore) {
    // The services receive different spellings: for mode 1, environment 2 and level 5,
    // "Mode_1_Env_2_Failed_Level_5" is reported and "Mode_1_Env2_Failed_Level_5" goes to the
    // progression service.
    ReportProgression("Mode_" + N(modeNumber) + "_Env_" + N(envNumber) + "_Failed_Level_" + N(levelNumber),
                      ProgressionStatus::Fail,
                      "Mode_" + N(modeNumber) + "_Env" + N(envNumber) + "_Failed_Level_" + N(levelNumber),
                      levelScore);
}
// The cause is added only for the progression service: mode 1 and level 5 report
// "Mode_Infinity_Failed_Level_5" and send "Mode_Infinity_Failed_Level_5_OutOfBoundary". Reported
// events therefore look the same as those of LogLevelCompleteFailedSpike.
void RemoteValues::LogLevelCompleteFailedWaterAftercounter(std::int32_t modeNumber,
                                                           std::int32_t levelNumber) {
    const std::string name = "Mode_" + GetModeName(modeNumber) + "_Failed_Level_" + N(levelNumber);
    ReportProgression(name, ProgressionStatus::Fail, name + "_OutOfBoundary");
}
// Without a level number the cause is part of the shared name, so both services receive it.
void RemoteValues::LogLevelCompleteFailedWaterAftercounterInfinity(std::int32_t modeNumber) {
    const std::string name = "Mode_" + GetModeName(modeNumber) + "_OutOfBoundary";
    ReportProgression(name, ProgressionStatus::Fail, name);
}
void RemoteValues::LogLevelCompleteFailedSpike(std::int32_t modeNumber, std::int32_t levelNumber) {
    const std::string name = "Mode_" + GetModeName(modeNumber) + "_Failed_Level_" + N(levelNumber);
    ReportProgression(name, ProgressionStatus::Fail, name + "_SpikeHit");
}
void RemoteValues::LogLevelCompleteFailedSpikeInfinity(std::int32_t modeNumber) {
    const std::string name = "Mode_" + GetModeName(modeNumber) + "_SpikeHit";
    ReportProgression(name, ProgressionStatus::Fail, name);
}
// HitNumber is text and is appended unchanged. The second "Infinity" is fixed whatever the mode:
// mode 2 and "7" give "Mode_2048_Failed_Level_Infinity_HitGlass_Number7".
void RemoteValues::LogLevelCompleteFailedInfinityLessNumber(std::int32_t modeNumber,
                                                            const std::string& HitNumber) {
    const std::string name =
        "Mode_" + GetModeName(modeNumber) + "_Failed_Level_Infinity_HitGlass_Number" + HitNumber;
    ReportProgression(name, ProgressionStatus::Fail, name);
}
// Keeps the score's fraction, unlike the level fails above, because ReportTask sends it as text.
void RemoteValues::LogTaskFailed(const std::string& taskName, float taskScore) {
    ReportTask(taskName, ProgressionStatus::Fail, taskScore);
}

// ---- level completions ----

void RemoteValues::LogLevelCompleteSuccessful(std::int32_t levelNumber, float levelScore) {
    const std::string name = "Complete_Level_" + N(levelNumber);
    ReportProgression(name, ProgressionStatus::Complete, name, levelScore);
}
// Two integers select this form, not the one with a level and a score: 5 and 100 are read as mode
// 5, level 100 and give "Mode_2048_Complete_Level_100" with no score. Pass the score as a float to
// reach the other.
void RemoteValues::LogLevelCompleteSuccessful(std::int32_t modeNumber, std::int32_t levelNumber) {
    const std::string name = "Mode_" + GetModeName(modeNumber) + "_Complete_Level_" + N(levelNumber);
    ReportProgression(name, ProgressionStatus::Complete, name);
}
// Adding a score also changes how the mode is written: mode 1 and level 5 give
// "Mode_1_Complete_Level_5" here but "Mode_Infinity_Complete_Level_5" without a score.
void RemoteValues::LogLevelCompleteSuccessful(std::int32_t modeNumber, std::int32_t levelNumber,
                                              float levelScore) {
    const std::string name = "Mode_" + N(modeNumber) + "_Complete_Level_" + N(levelNumber);
    ReportProgression(name, ProgressionStatus::Complete, name, levelScore);
}
void RemoteValues::LogLevelCompleteSuccessful(std::int32_t modeNumber, std::int32_t envNumber,
                                              std::int32_t levelNumber, float levelScore) {
    const std::string name =
        "Mode_" + N(modeNumber) + "_Env" + N(envNumber) + "_Complete_Level_" + N(levelNumber);
    ReportProgression(name, ProgressionStatus::Complete, name, levelScore);
}
void RemoteValues::LogTaskSuccessful(const std::string& taskName, float taskScore) {
    ReportTask(taskName, ProgressionStatus::Complete, taskScore);
}

// ---- adverts and rewards ----

void RemoteValues::LogCustomEvent(const std::string& eventName) {
    ReportDesign(eventName);
}
void RemoteValues::LogInterstitialEvent(const std::string& eventName) {
    ReportDesign(eventName);
}
// The number follows the caller's text directly, so any separator must be in eventName: "Reward_"
// and 4 give "Reward_4".
void RemoteValues::LogRewardedEvent(const std::string& eventName, std::int32_t BallNumber) {
    ReportDesign(eventName + N(BallNumber));
}
void RemoteValues::LogRewardedForGamePlayEvent(const std::string& eventName, std::int32_t LevelNum) {
    ReportDesign(eventName + N(LevelNum));
}
void RemoteValues::LogRewardedForGamePlayInfinityEvent(const std::string& eventName) {
    ReportDesign(eventName);
}

// ---- economy ----

void RemoteValues::LogResourceEvent(bool isAdd, float Ammount, const std::string& ItemType) {
    // Goes to the progression service alone; nothing is reported to the other one. The direction
    // comes only from isAdd, and the amount is passed on with its sign and fraction unchanged.
    Progression().ResourceEvent(isAdd ? ResourceFlow::Source : ResourceFlow::Sink, "Coins", Ammount, ItemType,
                                "");
}
void RemoteValues::LogShopPurchaseEvent(std::int32_t price, const std::string& itemID,
                                        const std::string& itemName) {
    // The item name is left out of the reported text and reaches only the business event: price 50
    // and item "hat1" report "Virtual Currency50Shop Purchasehat1".
    ReportCounterEvent("Virtual Currency" + N(price) + "Shop Purchase" + itemID);
    Progression().BusinessEvent("Virtual Currency", price, "Shop Purchase", itemID, itemName);
}
void RemoteValues::LogIAPPurchaseEvent(std::int32_t price, const std::string& itemID,
                                       const std::string& itemName) {
    // Here the item name is part of the reported text too: 5, "pack1" and "Pack" give "USD5IAP
    // Purchasepack1Pack".
    ReportCounterEvent("USD" + N(price) + "IAP Purchase" + itemID + itemName);
    Progression().BusinessEvent("USD", price, "IAP Purchase", itemID, itemName);
}
void RemoteValues::LogRewardEvent(float rewardAmount, const std::string& rewardType) {
    // The amount keeps its fraction in the name, so 2.5 reports "VirtualCurrency2.5" and 10
    // reports "VirtualCurrency10". The reward type goes only to the progression service.
    ReportCounterEvent("VirtualCurrency" + NumberText(rewardAmount));
    Progression().ResourceEvent(ResourceFlow::Sink, "VirtualCurrency", rewardAmount, rewardType, "");
}

} // namespace game
