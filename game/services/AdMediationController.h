#pragma once
// All contact with the advert SDK: initialises it with the app's key, sets up the banner, the
// interstitial, the rewarded video and the medium rectangle, keeps the full-screen formats loaded with a
// back-off on failures, shows and hides ads on request, runs the caller's reward callback when a
// rewarded ad pays out, and reports every paid impression to the analytics services. Reached only
// through RemoteValues::AdManager; it starts the SDK on its first frame, so it sits disabled until the
// remote settings arrive.
//
// The key and the unit ids are configuration supplied by the content; there are no built-in values.
// The key goes to the SDK only, never to the log or to telemetry.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/services/AdSdk.h"

namespace game {

// Positions of the medium rectangle and the banner anchors: the SDK's own codes 0 to 8.
using MRECBannerPosition = platform::services::AdPosition;
using BannerAnchor = platform::services::AdPosition;

class AdMediationController : public platform::Behaviour<AdMediationController> {
public:
    // Sent as "ad_platform" with every paid impression; also the prefix of the debug lines.
    static constexpr const char* kAdPlatform = "AppLovin";

    std::string SdkKey;
    std::string BannerAdUnitId;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string MRecAdUnitId;
    MRECBannerPosition MREC_Banner_Pos = MRECBannerPosition::TopLeft;

    void Start() override;

    void Show_Banner(BannerAnchor BannerPos);
    void Hide_Banner();
    void ShowInterstitial();
    void ShowRewardedAd(std::function<void()> RewardCallback);
    void ShowSqaureBanner();
    void HideSqaureBanner();

    // The medium rectangle's SDK position: 0 to 8 as they are, anything else centre left.
    static platform::services::AdPosition MRecPosition(MRECBannerPosition position);

private:
    using AdInfo = platform::services::AdInfo;
    using AdError = platform::services::AdError;
    using AdReward = platform::services::AdReward;

    void OnSdkInitialized();
    void InitializeBannerAds();
    void InitializeInterstitialAds();
    void LoadInterstitial();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void InitializeMRecAds();

    void OnBannerAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnBannerAdFailedEvent(const std::string& adUnitId, const AdError& errorInfo);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const AdError& errorInfo);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const AdError& errorInfo,
                                          const AdInfo& adInfo);
    void OnInterstitialDismissedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, const AdError& errorInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const AdError& errorInfo,
                                          const AdInfo& adInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward,
                                         const AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnMRecAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnMRecAdFailedEvent(const std::string& adUnitId, const AdError& errorInfo);
    void OnMRecAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

    // Subscribes a handler that runs contained, and only while this controller lives.
    template <class Method> auto Handler(const char* name, Method method);
    // Seconds before the next load after `attempt` failures in a row: 2^min(6, attempt).
    static double RetryDelay(std::int32_t attempt);
    // "ad_impression" to the event analytics service.
    static void LogAdImpression(const AdInfo& adInfo);

    std::function<void()> RewardedCallBack;
    std::int32_t interstitialRetryAttempt = 0;
    std::int32_t rewardedRetryAttempt = 0;

    // Callers ask for the bottom banner on their first frame, which comes before the remote settings
    // have switched this controller on. Until the SDK is initialised, the last banner and medium
    // rectangle requests are kept and carried out once the view exists, instead of being lost to
    // calls the SDK refuses.
    struct ViewRequest {
        bool made = false;
        bool shown = false;
        BannerAnchor anchor = BannerAnchor::BottomCenter;
    };
    bool sdkInitialized_ = false;
    ViewRequest pendingBanner_, pendingMRec_;
};

} // namespace game
