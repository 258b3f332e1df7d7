#pragma once
// The local advert SDK: a simulated ad network with fill, load latency, load and display failures,
// rewards and revenue per impression. Every random outcome comes from one generator seeded by the
// settings, and scripted outcomes take precedence, so a run with the same seed, script and calls repeats
// exactly. Time passes only through Advance. A shown full-screen ad stays up until the driver closes it
// (Close), and a rewarded video pays its reward when the driver completes it (Complete). Every call the
// game makes is recorded.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Dispatcher.h"
#include "platform/services/AdCall.h"
#include "platform/services/AdSdk.h"
#include "platform/services/DelayedPoster.h"

namespace platform::services {

struct AdFormatSimulation {
    double fillRate = 1;           // chance that a load fills, 0 to 1
    double loadLatency = 1;        // seconds from a load request (or a refresh) to its result
    double displayFailureRate = 0; // chance that showing a ready full-screen ad fails, 0 to 1
    double revenue = 0.01;         // US dollars per impression
    AdErrorCode loadFailure = AdErrorCode::NoFill;
    AdErrorCode displayFailure = AdErrorCode::DisplayFailed;
};

struct AdNetworkSettings {
    std::uint64_t seed = 1;
    std::string networkName = "SimulatedNetwork";
    double initializationLatency = 0;
    // Banners and medium rectangles load again this many seconds after each load result; 0 never.
    double viewRefreshSeconds = 30;
    AdReward reward{"coins", 1};
    AdFormatSimulation banner, interstitial, rewarded, mrec;

    AdFormatSimulation& For(AdFormat format);
    const AdFormatSimulation& For(AdFormat format) const;
};

// A scripted result for the next load or display of a format.
struct AdOutcome {
    bool succeeds = true;
    AdErrorCode error = AdErrorCode::Unspecified;
    static AdOutcome Succeed() { return {}; }
    static AdOutcome Fail(AdErrorCode code) { return {false, code}; }
};

// What the player sees of a banner or medium rectangle.
struct ViewAdState {
    AdPosition position = AdPosition::BottomCenter;
    bool shown = false;
    bool filled = false; // has an ad to show
    std::map<std::string, std::string> extraParameters;
    AdInfo ad; // the ad on display once filled
};

class SimulatedAdNetwork final : public AdSdk {
public:
    // Throws std::invalid_argument naming the setting when one is out of range.
    SimulatedAdNetwork(Dispatcher& dispatcher, AdNetworkSettings settings = {});

    void SetSdkKey(const std::string& sdkKey) override;
    void Initialize() override;
    bool IsInitialized() const override { return initState_ == InitState::Done; }

    void CreateBanner(const std::string& adUnitId, AdPosition position) override;
    void UpdateBannerPosition(const std::string& adUnitId, AdPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {}) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {}) override;

    void CreateMRec(const std::string& adUnitId, AdPosition position) override;
    void ShowMRec(const std::string& adUnitId) override;
    void HideMRec(const std::string& adUnitId) override;

    // ---- the driver's side ----

    // Game time passes; load results and other due notifications go to the dispatcher.
    void Advance(double seconds) { poster_.Advance(seconds); }
    // Scripted outcomes are used in order by the next loads (displays) of that format, before any random one.
    void ScriptNextLoad(AdFormat format, AdOutcome outcome);
    void ScriptNextDisplay(AdFormat format, AdOutcome outcome);
    // The player clicks the showing full-screen ad of that format, or the first shown, filled view ad of
    // it. False when there is nothing to click.
    bool Click(AdFormat format);
    // The showing rewarded video has played to its end: the reward notification is sent (again on each
    // call). False when no rewarded video is showing.
    bool Complete();
    // The player closes the showing full-screen ad. False when none is showing.
    bool Close();

    std::optional<AdFormat> ShowingFormat() const;
    // Told true when a full-screen ad starts to cover the app and false when it closes: on a phone the
    // advert's screen takes the focus from the game.
    std::function<void(bool covered)> onCovered;
    // Null when no banner (medium rectangle) of that unit was created.
    const ViewAdState* Banner(const std::string& adUnitId) const;
    const ViewAdState* MRec(const std::string& adUnitId) const;

    const std::vector<AdCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    const AdNetworkSettings& settings() const { return settings_; }
    double now() const { return poster_.now(); }

private:
    enum class InitState { NotStarted, Started, Done };
    enum class LoadState { Empty, Loading, Ready };
    struct FullscreenUnit {
        LoadState state = LoadState::Empty;
        AdInfo ad;
    };
    struct ShowingAd {
        AdFormat format;
        std::string adUnitId;
        AdInfo ad;
    };

    void Record(AdCall call) { calls_.push_back(std::move(call)); }
    bool RequireInitialized(AdCallKind call);
    std::map<std::string, ViewAdState>& ViewsOf(AdFormat format);
    ViewAdNotifications& ViewNotificationsOf(AdFormat format);
    std::map<std::string, FullscreenUnit>& FullscreenUnitsOf(AdFormat format);
    FullscreenAdNotifications& FullscreenNotificationsOf(AdFormat format);

    double Draw();
    AdOutcome NextOutcome(std::deque<AdOutcome>& script, double successChance, AdErrorCode failure);
    AdInfo NewAd(AdFormat format, const std::string& adUnitId);

    void CreateView(AdFormat format, AdCallKind call, const std::string& adUnitId, AdPosition position);
    ViewAdState* FindView(AdFormat format, AdCallKind call, const std::string& adUnitId);
    void ShowView(AdFormat format, AdCallKind call, const std::string& adUnitId);
    void StartViewLoad(AdFormat format, const std::string& adUnitId);
    void FinishViewLoad(AdFormat format, const std::string& adUnitId, const AdOutcome& outcome,
                        const AdInfo& ad);

    void LoadFullscreen(AdFormat format, AdCallKind call, const std::string& adUnitId);
    bool IsFullscreenReady(AdFormat format, AdCallKind call, const std::string& adUnitId);
    void ShowFullscreen(AdFormat format, AdCallKind call, const std::string& adUnitId,
                        const std::string& placement);
    void PostDisplayFailed(AdFormat format, const std::string& adUnitId, AdError error, AdInfo ad);

    AdNetworkSettings settings_;
    DelayedPoster poster_;
    std::mt19937_64 generator_;
    std::array<std::deque<AdOutcome>, 4> loadScript_, displayScript_;
    std::vector<AdCall> calls_;
    std::string sdkKey_;
    InitState initState_ = InitState::NotStarted;
    std::map<std::string, ViewAdState> banners_, mrecs_;
    std::map<std::string, FullscreenUnit> interstitials_, rewardedAds_;
    std::optional<ShowingAd> showing_;
    std::uint64_t adsMade_ = 0;
};

} // namespace platform::services
