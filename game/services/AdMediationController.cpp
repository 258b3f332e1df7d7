/*
 * Drives four advert formats from SDK notifications. Start subscribes and initialises the SDK; the
 * initialised notification then sets up each format, subscribing its handlers before the first
 * full-screen load is requested. From there the interstitial and the rewarded video keep
 * themselves going: a failed load schedules another after a growing delay, and a closed or
 * undisplayable ad asks for the next at once. Banner and medium rectangle requests made too early
 * wait in the pending fields and are replayed at the end of their set-up. The reward callback is
 * held between the show request and the reward notification.
 */
#include "game/services/AdMediationController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/PortableMath.h"
#include "platform/services/ServicesSystem.h"

namespace game {

using namespace platform::services;

namespace {

AdSdk& Sdk() {
    return ServicesSystem::Get().ads();
}

void Debug(const std::string& what) {
    platform::Log::Message(std::string(AdMediationController::kAdPlatform) + ": " + what);
}

std::string WithCode(const std::string& what, const AdError& error) {
    return what + " with error code " + AdErrorCodeText(error.code);
}

// Stops at the largest value, because overflowing a signed integer is undefined behaviour. The
// delay has levelled off long before that.
void CountFailure(std::int32_t& attempt) {
    if (attempt < std::numeric_limits<std::int32_t>::max()) ++attempt;
}

} // namespace

// The lambda takes any argument list, so one template serves notifications with no arguments, such
// as the initialised one, and those with three, such as a display failure. Only the pointer `name`
// is captured, so it must be a string literal or live as long as the subscription. The return type
// is deduced, so this definition has to stand above its first use.
template <class Method> auto AdMediationController::Handler(const char* name, Method method) {
    return [self = platform::Ref<AdMediationController>(this), name, method](const auto&... args) {
        if (AdMediationController* controller = self.get())
            platform::Engine::Current().Guard(controller, name, [&] { (controller->*method)(args...); });
    };
}

// Failures 1, 2 and 3 give 2, 4 and 8 seconds; the sixth gives 64, and so does every later one.
// The callers count the failure first, so the shortest wait is 2 seconds, not 1.
double AdMediationController::RetryDelay(std::int32_t attempt) {
    return platform::math::Pow(2.0, std::min<std::int32_t>(6, attempt));
}

// The position comes from configuration, and an enum can hold a number outside its named values:
// 9, for instance, becomes centre left instead of reaching the SDK.
AdPosition AdMediationController::MRecPosition(MRECBannerPosition position) {
    return IsValidAdPosition(position) ? position : AdPosition::CenterLeft;
}

// ---- start-up ----

void AdMediationController::Start() {
    ServicesSystem& services = ServicesSystem::Get();
    // Subscribed before the SDK starts, so that no impression can come before its listener.
    services.progressionAnalytics().SubscribeAdImpressions(services.ads());
    // This must precede Initialize: the set-up of the formats hangs on this notification, and one
    // raised before the subscription would be missed.
    services.ads().initialized.Subscribe(
        Handler("OnSdkInitialized", &AdMediationController::OnSdkInitialized));
    // The key has to be in place before Initialize uses it.
    services.ads().SetSdkKey(SdkKey);
    services.ads().Initialize();
}

void AdMediationController::OnSdkInitialized() {
    Debug("SDK initialised");
    // Set before the formats are set up, because they replay pending requests through the public
    // show and hide methods. With the flag still false those would only store the request again,
    // and nothing would appear.
    sdkInitialized_ = true;
    InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeMRecAds();
}

// ---- banner ----

void AdMediationController::InitializeBannerAds() {
    AdSdk& sdk = Sdk();
    // The view is created before any show or hide reaches it; the replay at the end of this method
    // relies on that.
    sdk.CreateBanner(BannerAdUnitId, AdPosition::BottomCenter);
    sdk.banner.loaded.Subscribe(
        Handler("OnBannerAdLoadedEvent", &AdMediationController::OnBannerAdLoadedEvent));
    sdk.banner.loadFailed.Subscribe(
        Handler("OnBannerAdFailedEvent", &AdMediationController::OnBannerAdFailedEvent));
    sdk.banner.clicked.Subscribe(
        Handler("OnBannerAdClickedEvent", &AdMediationController::OnBannerAdClickedEvent));
    sdk.banner.revenuePaid.Subscribe(
        Handler("OnBannerAdRevenuePaidEvent", &AdMediationController::OnBannerAdRevenuePaidEvent));
    // Only the last early request is replayed. A show at the top followed by a hide leaves just
    // the hide; with no request made, the banner is left as created.
    if (pendingBanner_.made) pendingBanner_.shown ? Show_Banner(pendingBanner_.anchor) : Hide_Banner();
}

void AdMediationController::Show_Banner(BannerAnchor BannerPos) {
    if (!sdkInitialized_) {
        // Overwrites any earlier pending request, anchor included.
        pendingBanner_ = {true, true, BannerPos};
        return;
    }
    AdSdk& sdk = Sdk();
    // Moved before it is shown, so the banner does not appear at its old anchor first.
    sdk.UpdateBannerPosition(BannerAdUnitId, BannerPos);
    if (BannerPos == BannerAnchor::BottomCenter || BannerPos == BannerAnchor::TopCenter)
        sdk.SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "true");
    sdk.ShowBanner(BannerAdUnitId);
}

void AdMediationController::Hide_Banner() {
    if (!sdkInitialized_) {
        // The anchor falls back to its default here, which does not matter because a hide never
        // reads it.
        pendingBanner_ = {true, false};
        return;
    }
    Sdk().HideBanner(BannerAdUnitId);
}

void AdMediationController::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) {
    Debug("banner ad loaded");
}
void AdMediationController::OnBannerAdFailedEvent(const std::string&, const AdError& errorInfo) {
    Debug(WithCode("banner ad failed to load", errorInfo));
}
void AdMediationController::OnBannerAdClickedEvent(const std::string&, const AdInfo&) {
    Debug("banner ad clicked");
}
void AdMediationController::OnBannerAdRevenuePaidEvent(const std::string&, const AdInfo& adInfo) {
    Debug("banner ad revenue paid");
    // Paid impressions are reported twice, to different services: the revenue details to event
    // analytics here, and a show action with the network name to progression analytics below.
    LogAdImpression(adInfo);
    ServicesSystem::Get().progressionAnalytics().AdEvent(AdAction::Show, AdType::Banner, adInfo.networkName,
                                                         "");
}

// ---- interstitial ----

void AdMediationController::InitializeInterstitialAds() {
    // The handlers go on before the first load, so its result, good or bad, is noticed. If a
    // failure went unheard, no retry would be scheduled.
    FullscreenAdNotifications& interstitial = Sdk().interstitial;
    interstitial.loaded.Subscribe(
        Handler("OnInterstitialLoadedEvent", &AdMediationController::OnInterstitialLoadedEvent));
    interstitial.loadFailed.Subscribe(
        Handler("OnInterstitialFailedEvent", &AdMediationController::OnInterstitialFailedEvent));
    interstitial.displayFailed.Subscribe(Handler("InterstitialFailedToDisplayEvent",
                                                 &AdMediationController::InterstitialFailedToDisplayEvent));
    interstitial.hidden.Subscribe(
        Handler("OnInterstitialDismissedEvent", &AdMediationController::OnInterstitialDismissedEvent));
    interstitial.revenuePaid.Subscribe(
        Handler("OnInterstitialRevenuePaidEvent", &AdMediationController::OnInterstitialRevenuePaidEvent));
    LoadInterstitial();
}

void AdMediationController::LoadInterstitial() {
    Sdk().LoadInterstitial(InterstitialAdUnitId);
}

void AdMediationController::ShowInterstitial() {
    AdSdk& sdk = Sdk();
    // A request that finds no ad ready is dropped, not queued, and starts no load; loading is left
    // to the notification handlers.
    if (sdk.IsInterstitialReady(InterstitialAdUnitId))
        sdk.ShowInterstitial(InterstitialAdUnitId);
    else
        Debug("interstitial ad is not ready");
}

void AdMediationController::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    Debug("interstitial loaded");
    // Ends the row of failures, so the next failure waits 2 seconds again whatever the earlier
    // delay had grown to.
    interstitialRetryAttempt = 0;
}

void AdMediationController::OnInterstitialFailedEvent(const std::string&, const AdError& errorInfo) {
    // Counted before the delay is worked out: with two failures behind it, this one makes 3 and
    // the next load comes after 8 seconds.
    CountFailure(interstitialRetryAttempt);
    const double retryDelay = RetryDelay(interstitialRetryAttempt);
    Debug(WithCode("interstitial failed to load", errorInfo));
    Invoke("LoadInterstitial", retryDelay, [this] { LoadInterstitial(); });
}

void AdMediationController::InterstitialFailedToDisplayEvent(const std::string&, const AdError& errorInfo,
                                                             const AdInfo&) {
    Debug(WithCode("interstitial failed to display", errorInfo));
    // No delay and no counting here, since the load itself had succeeded. If this new load fails,
    // the load-failed handler takes over with its back-off.
    LoadInterstitial();
}

void AdMediationController::OnInterstitialDismissedEvent(const std::string&, const AdInfo&) {
    Debug("interstitial dismissed");
    // A shown ad is used up, so the next one is fetched now to be ready for the following request.
    LoadInterstitial();
}

void AdMediationController::OnInterstitialRevenuePaidEvent(const std::string&, const AdInfo& adInfo) {
    Debug("interstitial revenue paid");
    LogAdImpression(adInfo);
    ServicesSystem::Get().progressionAnalytics().AdEvent(AdAction::Show, AdType::Interstitial,
                                                         adInfo.networkName, "");
}

// ---- rewarded video ----

void AdMediationController::InitializeRewardedAds() {
    // Same cycle as the interstitial, with its own failure counter, so trouble with one format
    // does not lengthen the other's waits.
    RewardedAdNotifications& rewarded = Sdk().rewarded;
    rewarded.loaded.Subscribe(
        Handler("OnRewardedAdLoadedEvent", &AdMediationController::OnRewardedAdLoadedEvent));
    rewarded.loadFailed.Subscribe(
        Handler("OnRewardedAdFailedEvent", &AdMediationController::OnRewardedAdFailedEvent));
    rewarded.displayFailed.Subscribe(Handler("OnRewardedAdFailedToDisplayEvent",
                                             &AdMediationController::OnRewardedAdFailedToDisplayEvent));
    rewarded.displayed.Subscribe(
        Handler("OnRewardedAdDisplayedEvent", &AdMediationController::OnRewardedAdDisplayedEvent));
    rewarded.clicked.Subscribe(
        Handler("OnRewardedAdClickedEvent", &AdMediationController::OnRewardedAdClickedEvent));
    rewarded.hidden.Subscribe(
        Handler("OnRewardedAdDismissedEvent", &AdMediationController::OnRewardedAdDismissedEvent));
    rewarded.receivedReward.Subscribe(
        Handler("OnRewardedAdReceivedRewardEvent", &AdMediationController::OnRewardedAdReceivedRewardEvent));
    rewarded.revenuePaid.Subscribe(
        Handler("OnRewardedAdRevenuePaidEvent", &AdMediationController::OnRewardedAdRevenuePaidEvent));
    LoadRewardedAd();
}

void AdMediationController::LoadRewardedAd() {
    Sdk().LoadRewardedAd(RewardedAdUnitId);
}

void AdMediationController::ShowRewardedAd(std::function<void()> RewardCallback) {
    // Stored before the ad is shown, so it is in place whenever the reward arrives. A new request
    // replaces the old callback, so one reward never pays two requests.
    RewardedCallBack = std::move(RewardCallback);
    AdSdk& sdk = Sdk();
    if (sdk.IsRewardedAdReady(RewardedAdUnitId)) {
        sdk.ShowRewardedAd(RewardedAdUnitId);
    } else {
        // Before the SDK is initialised its set-up starts the first load.
        if (sdkInitialized_) LoadRewardedAd();
        Debug("rewarded ad is not ready");
    }
}

void AdMediationController::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    Debug("rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void AdMediationController::OnRewardedAdFailedEvent(const std::string&, const AdError& errorInfo) {
    CountFailure(rewardedRetryAttempt);
    // Computed from the count just raised, as for the interstitial: 2 seconds at first, 64 at
    // most.
    const double retryDelay = RetryDelay(rewardedRetryAttempt);
    Debug(WithCode("rewarded ad failed to load", errorInfo));
    Invoke("LoadRewardedAd", retryDelay, [this] { LoadRewardedAd(); });
}

void AdMediationController::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdError& errorInfo,
                                                             const AdInfo&) {
    Debug(WithCode("rewarded ad failed to display", errorInfo));
    LoadRewardedAd();
}

void AdMediationController::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
    Debug("rewarded ad displayed");
}
void AdMediationController::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
    Debug("rewarded ad clicked");
}

void AdMediationController::OnRewardedAdDismissedEvent(const std::string&, const AdInfo&) {
    Debug("rewarded ad dismissed");
    // The callback is left alone here: closing the ad is not the reward, and a reward notification
    // that comes after the close must still find it.
    LoadRewardedAd();
}

void AdMediationController::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&,
                                                            const AdInfo&) {
    Debug("rewarded ad received reward");
    // Nothing is owed when no request is waiting, for example on a second reward notification for
    // the same ad.
    if (!RewardedCallBack) return;
    // Cleared before it runs, so a callback that asks for another rewarded ad keeps the new request.
    std::function<void()> reward = std::move(RewardedCallBack);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly; the test
    // above depends on that.
    RewardedCallBack = nullptr;
    // Guarded, so a failure in the caller's reward code is contained here.
    platform::Engine::Current().Guard(this, "RewardedCallBack", reward);
}

void AdMediationController::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo& adInfo) {
    Debug("rewarded ad revenue paid");
    LogAdImpression(adInfo);
    ServicesSystem::Get().progressionAnalytics().AdEvent(AdAction::Show, AdType::RewardedVideo,
                                                         adInfo.networkName, "");
}

// ---- medium rectangle ----

void AdMediationController::InitializeMRecAds() {
    AdSdk& sdk = Sdk();
    // The position is fixed at creation; later shows and hides pass only the unit id. It goes
    // through MRecPosition so that a bad configured value is replaced first.
    sdk.CreateMRec(MRecAdUnitId, MRecPosition(MREC_Banner_Pos));
    sdk.mrec.loaded.Subscribe(Handler("OnMRecAdLoadedEvent", &AdMediationController::OnMRecAdLoadedEvent));
    sdk.mrec.loadFailed.Subscribe(
        Handler("OnMRecAdFailedEvent", &AdMediationController::OnMRecAdFailedEvent));
    sdk.mrec.clicked.Subscribe(Handler("OnMRecAdClickedEvent", &AdMediationController::OnMRecAdClickedEvent));
    sdk.mrec.revenuePaid.Subscribe(
        Handler("OnMRecAdRevenuePaidEvent", &AdMediationController::OnMRecAdRevenuePaidEvent));
    // Comes last, when the view exists and its handlers are subscribed, and replays the latest
    // early show or hide.
    if (pendingMRec_.made) pendingMRec_.shown ? ShowSqaureBanner() : HideSqaureBanner();
}

void AdMediationController::ShowSqaureBanner() {
    if (!sdkInitialized_) {
        // The request's anchor keeps its default and is not read for this format.
        pendingMRec_ = {true, true};
        return;
    }
    Sdk().ShowMRec(MRecAdUnitId);
}

void AdMediationController::HideSqaureBanner() {
    if (!sdkInitialized_) {
        pendingMRec_ = {true, false};
        return;
    }
    Sdk().HideMRec(MRecAdUnitId);
}

void AdMediationController::OnMRecAdLoadedEvent(const std::string&, const AdInfo&) {
    Debug("medium rectangle ad loaded");
}
void AdMediationController::OnMRecAdFailedEvent(const std::string&, const AdError& errorInfo) {
    Debug(WithCode("medium rectangle ad failed to load", errorInfo));
}
void AdMediationController::OnMRecAdClickedEvent(const std::string&, const AdInfo&) {
    Debug("medium rectangle ad clicked");
}
void AdMediationController::OnMRecAdRevenuePaidEvent(const std::string&, const AdInfo& adInfo) {
    Debug("medium rectangle ad revenue paid");
    LogAdImpression(adInfo);
}

// ---- revenue ----

void AdMediationController::LogAdImpression(const AdInfo& adInfo) {
    // Shared by the revenue handlers of the four formats, so their impressions carry the same
    // fields. The network that served the ad goes out as the source, apart from the mediation
    // platform, and the revenue is passed on unconverted, labelled as US dollars.
    ServicesSystem::Get().eventAnalytics().LogEvent("ad_impression",
                                                    {
                                                        {"ad_platform", std::string(kAdPlatform)},
                                                        {"ad_source", adInfo.networkName},
                                                        {"ad_unit_name", adInfo.adUnitId},
                                                        {"ad_format", adInfo.adFormat},
                                                        {"value", adInfo.revenue},
                                                        {"currency", std::string("USD")},
                                                    });
}

} // namespace game
