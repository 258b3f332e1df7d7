/*
 * Plays an ad SDK against a simulated clock: the game's calls change state here, and their results
 * are posted to come back later as notifications. Each game call is recorded before it is checked,
 * so refused calls are in the record too. Banners and medium rectangles share one set of view
 * methods, interstitials and rewarded ads another, with the format choosing the map and the
 * notifications. A view reloads itself after each result when refreshing is on, while a
 * full-screen ad is used up by showing it and must be loaded again.
 */
#include "platform/services/SimulatedAdNetwork.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"

namespace platform::services {

namespace {

// The result indexes the four-element script arrays, so each format's numeric value must stay
// within 0 to 3.
std::size_t Index(AdFormat format) {
    return static_cast<std::size_t>(format);
}

bool IsFullscreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded;
}

std::string FormatSettingName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::MRec:
        return "mrec";
    }
    return "unknown";
}

// The test is written as a negated "inside the range" so that NaN, for which both comparisons are
// false, is refused as well.
void RequireRange(double value, double low, double high, const std::string& setting) {
    if (!(value >= low && value <= high))
        throw std::invalid_argument("ad network settings: " + setting + " must be within " +
                                    std::to_string(low) + " and " + std::to_string(high) + ", got " +
                                    std::to_string(value));
}

void RequireNotNegative(double value, const std::string& setting) {
    if (!(std::isfinite(value) && value >= 0))
        throw std::invalid_argument("ad network settings: " + setting +
                                    " must be a finite number of at least 0, got " + std::to_string(value));
}

// Checks each format's numbers under a prefix, so a bad value is reported as, for example,
// "rewarded.fillRate". The first bad setting throws and the rest go unchecked.
void Validate(const AdNetworkSettings& s) {
    RequireNotNegative(s.initializationLatency, "initializationLatency");
    RequireNotNegative(s.viewRefreshSeconds, "viewRefreshSeconds");
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::MRec}) {
        const AdFormatSimulation& f = s.For(format);
        const std::string prefix = FormatSettingName(format) + ".";
        RequireRange(f.fillRate, 0, 1, prefix + "fillRate");
        RequireRange(f.displayFailureRate, 0, 1, prefix + "displayFailureRate");
        RequireNotNegative(f.loadLatency, prefix + "loadLatency");
        RequireNotNegative(f.revenue, prefix + "revenue");
    }
}

AdError MakeError(AdErrorCode code, std::string_view what) {
    return {code, std::string(what) + " (" + AdErrorCodeText(code) + ")"};
}

} // namespace

AdFormatSimulation& AdNetworkSettings::For(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return banner;
    case AdFormat::Interstitial:
        return interstitial;
    case AdFormat::Rewarded:
        return rewarded;
    case AdFormat::MRec:
        return mrec;
    }
    throw std::invalid_argument("ad network settings: unknown ad format");
}

// Casting const away is sound here because the other overload only picks a member and changes
// nothing, and the result is handed out as const again.
const AdFormatSimulation& AdNetworkSettings::For(AdFormat format) const {
    return const_cast<AdNetworkSettings&>(*this).For(format);
}

// The comma expression validates the settings before they are moved into the member. The generator
// reads its seed from settings_, not from the moved-from parameter, which relies on settings_
// being declared before generator_.
SimulatedAdNetwork::SimulatedAdNetwork(Dispatcher& dispatcher, AdNetworkSettings settings)
    : settings_((Validate(settings), std::move(settings))), poster_(dispatcher), generator_(settings_.seed) {}

// ---- randomness and scripts ----

double SimulatedAdNetwork::Draw() {
    // Keeps the top 53 of the 64 random bits, as many as a double holds exactly, and scales them
    // by 2 to the power -53. The result is at least 0 and below 1.
    return double(generator_() >> 11) * (1.0 / 9007199254740992.0);
}

// A scripted outcome uses no random number, so adding one to a script also shifts which draws the
// later unscripted outcomes get.
AdOutcome SimulatedAdNetwork::NextOutcome(std::deque<AdOutcome>& script, double successChance,
                                          AdErrorCode failure) {
    if (!script.empty()) {
        AdOutcome scripted = script.front();
        script.pop_front();
        return scripted;
    }
    // As the draw is below 1 and at least 0, a chance of 1 succeeds every time and a chance of 0
    // fails every time.
    return Draw() < successChance ? AdOutcome::Succeed() : AdOutcome::Fail(failure);
}

void SimulatedAdNetwork::ScriptNextLoad(AdFormat format, AdOutcome outcome) {
    loadScript_[Index(format)].push_back(outcome);
}

void SimulatedAdNetwork::ScriptNextDisplay(AdFormat format, AdOutcome outcome) {
    displayScript_[Index(format)].push_back(outcome);
}

// Runs for each load that starts, even one whose outcome is a failure, so creative numbers count
// loads and not filled ads. If the first two loads fail, the third still carries "creative-3".
AdInfo SimulatedAdNetwork::NewAd(AdFormat format, const std::string& adUnitId) {
    AdInfo ad;
    ad.adUnitId = adUnitId;
    ad.adFormat = AdFormatLabel(format);
    ad.networkName = settings_.networkName;
    ad.networkPlacement = adUnitId;
    ad.creativeId = "creative-" + std::to_string(++adsMade_);
    ad.revenue = settings_.For(format).revenue;
    ad.revenuePrecision = "exact";
    return ad;
}

// ---- look-ups ----

std::map<std::string, ViewAdState>& SimulatedAdNetwork::ViewsOf(AdFormat format) {
    return format == AdFormat::Banner ? banners_ : mrecs_;
}
ViewAdNotifications& SimulatedAdNetwork::ViewNotificationsOf(AdFormat format) {
    return format == AdFormat::Banner ? banner : mrec;
}
std::map<std::string, SimulatedAdNetwork::FullscreenUnit>&
SimulatedAdNetwork::FullscreenUnitsOf(AdFormat format) {
    return format == AdFormat::Interstitial ? interstitials_ : rewardedAds_;
}
FullscreenAdNotifications& SimulatedAdNetwork::FullscreenNotificationsOf(AdFormat format) {
    if (format == AdFormat::Interstitial) return interstitial;
    return rewarded;
}

// Initialisation that has started but not finished still counts as not initialised, so calls made
// during the initialisation latency are refused and logged.
bool SimulatedAdNetwork::RequireInitialized(AdCallKind call) {
    if (IsInitialized()) return true;
    Log::Error("ad sdk: " + std::string(AdCallName(call)) + " called before the SDK was initialised");
    return false;
}

// ---- initialisation ----

void SimulatedAdNetwork::SetSdkKey(const std::string& sdkKey) {
    Record({AdCallKind::SetSdkKey, sdkKey});
    sdkKey_ = sdkKey;
}

void SimulatedAdNetwork::Initialize() {
    Record({AdCallKind::Initialize, {}});
    if (sdkKey_.empty()) {
        Log::Error("ad sdk: Initialize called without an SDK key; SetSdkKey must come first");
        return;
    }
    // The Started state also blocks a second call while the first is pending, so the initialized
    // notification is raised once.
    if (initState_ != InitState::NotStarted) return; // the SDK initialises once
    initState_ = InitState::Started;
    poster_.Post(settings_.initializationLatency, [this] {
        // The state changes before the notification, so a handler can create and load ads straight
        // away.
        initState_ = InitState::Done;
        initialized.Raise();
    });
}

// ---- banners and medium rectangles ----

void SimulatedAdNetwork::CreateView(AdFormat format, AdCallKind call, const std::string& adUnitId,
                                    AdPosition position) {
    Record({call, adUnitId, position});
    if (!RequireInitialized(call)) return;
    if (!IsValidAdPosition(position)) {
        Log::Error("ad sdk: " + std::string(AdCallName(call)) + " for '" + adUnitId + "' with position " +
                   std::to_string(static_cast<int>(position)) + ", which is not one of 0 to 8");
        return;
    }
    // Creating a unit that exists already only moves it. A second load here would start a second
    // refresh chain beside the first, because each load result schedules the next load.
    auto [view, created] = ViewsOf(format).try_emplace(adUnitId);
    view->second.position = position;
    if (created) StartViewLoad(format, adUnitId);
}

ViewAdState* SimulatedAdNetwork::FindView(AdFormat format, AdCallKind call, const std::string& adUnitId) {
    if (!RequireInitialized(call)) return nullptr;
    auto& views = ViewsOf(format);
    auto it = views.find(adUnitId);
    if (it != views.end()) return &it->second;
    Log::Error("ad sdk: " + std::string(AdCallName(call)) + " for '" + adUnitId +
               "', which was never created");
    return nullptr;
}

// Outcome and ad are settled when the load starts, not when its result is due. The random draws
// therefore follow the order of the requests, whatever the latencies are.
void SimulatedAdNetwork::StartViewLoad(AdFormat format, const std::string& adUnitId) {
    const AdFormatSimulation& sim = settings_.For(format);
    AdOutcome outcome = NextOutcome(loadScript_[Index(format)], sim.fillRate, sim.loadFailure);
    AdInfo ad = NewAd(format, adUnitId);
    poster_.Post(sim.loadLatency,
                 [this, format, adUnitId, outcome, ad] { FinishViewLoad(format, adUnitId, outcome, ad); });
}

void SimulatedAdNetwork::FinishViewLoad(AdFormat format, const std::string& adUnitId,
                                        const AdOutcome& outcome, const AdInfo& ad) {
    // The look-up cannot fail, because views are added to the map before their first load and are
    // never removed.
    ViewAdState& view = ViewsOf(format).at(adUnitId);
    ViewAdNotifications& notifications = ViewNotificationsOf(format);
    if (outcome.succeeds) {
        // A failed refresh keeps the ad on display; a filled one replaces it.
        view.filled = true;
        view.ad = ad;
        notifications.loaded.Raise(adUnitId, ad);
        // Each filled load of a view on screen counts as a new impression. A hidden view loads
        // without revenue, and ShowView reports it once the view is shown.
        if (view.shown) notifications.revenuePaid.Raise(adUnitId, ad);
    } else {
        notifications.loadFailed.Raise(adUnitId, MakeError(outcome.error, "no ad loaded"));
    }
    // The next load is scheduled after a failure as well, and for hidden views too. With a latency
    // of 1 second and a refresh of 30, loads start at 0, 31 and 62 seconds.
    if (settings_.viewRefreshSeconds > 0)
        poster_.Post(settings_.viewRefreshSeconds,
                     [this, format, adUnitId] { StartViewLoad(format, adUnitId); });
}

// Showing a view that is already shown does nothing, so it is not paid twice. Hiding it and
// showing it again counts as another impression of the same ad.
void SimulatedAdNetwork::ShowView(AdFormat format, AdCallKind call, const std::string& adUnitId) {
    Record({call, adUnitId});
    ViewAdState* view = FindView(format, call, adUnitId);
    if (!view || view->shown) return;
    view->shown = true;
    // A view without an ad is merely marked as shown; FinishViewLoad pays for the impression when
    // a load fills. The ad is copied into the callback so that a refresh in between cannot change
    // what is reported.
    if (view->filled)
        poster_.Post(0, [this, format, adUnitId, ad = view->ad] {
            ViewNotificationsOf(format).revenuePaid.Raise(adUnitId, ad);
        });
}

void SimulatedAdNetwork::CreateBanner(const std::string& adUnitId, AdPosition position) {
    CreateView(AdFormat::Banner, AdCallKind::CreateBanner, adUnitId, position);
}

// The unit is looked up before the position is checked, so an unknown unit is the error logged
// when both are wrong. A bad position leaves the old one in place.
void SimulatedAdNetwork::UpdateBannerPosition(const std::string& adUnitId, AdPosition position) {
    Record({AdCallKind::UpdateBannerPosition, adUnitId, position});
    ViewAdState* view = FindView(AdFormat::Banner, AdCallKind::UpdateBannerPosition, adUnitId);
    if (!view) return;
    if (!IsValidAdPosition(position)) {
        Log::Error("ad sdk: UpdateBannerPosition for '" + adUnitId + "' with position " +
                   std::to_string(static_cast<int>(position)) + ", which is not one of 0 to 8");
        return;
    }
    view->position = position;
}

void SimulatedAdNetwork::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                                 const std::string& value) {
    Record({AdCallKind::SetBannerExtraParameter, adUnitId, std::nullopt, key, value});
    if (ViewAdState* view = FindView(AdFormat::Banner, AdCallKind::SetBannerExtraParameter, adUnitId))
        view->extraParameters[key] = value;
}

void SimulatedAdNetwork::ShowBanner(const std::string& adUnitId) {
    ShowView(AdFormat::Banner, AdCallKind::ShowBanner, adUnitId);
}

void SimulatedAdNetwork::HideBanner(const std::string& adUnitId) {
    Record({AdCallKind::HideBanner, adUnitId});
    if (ViewAdState* view = FindView(AdFormat::Banner, AdCallKind::HideBanner, adUnitId)) view->shown = false;
}

void SimulatedAdNetwork::CreateMRec(const std::string& adUnitId, AdPosition position) {
    CreateView(AdFormat::MRec, AdCallKind::CreateMRec, adUnitId, position);
}

void SimulatedAdNetwork::ShowMRec(const std::string& adUnitId) {
    ShowView(AdFormat::MRec, AdCallKind::ShowMRec, adUnitId);
}

void SimulatedAdNetwork::HideMRec(const std::string& adUnitId) {
    Record({AdCallKind::HideMRec, adUnitId});
    if (ViewAdState* view = FindView(AdFormat::MRec, AdCallKind::HideMRec, adUnitId)) view->shown = false;
}

const ViewAdState* SimulatedAdNetwork::Banner(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it == banners_.end() ? nullptr : &it->second;
}

const ViewAdState* SimulatedAdNetwork::MRec(const std::string& adUnitId) const {
    auto it = mrecs_.find(adUnitId);
    return it == mrecs_.end() ? nullptr : &it->second;
}

// ---- interstitials and rewarded videos ----

void SimulatedAdNetwork::LoadFullscreen(AdFormat format, AdCallKind call, const std::string& adUnitId) {
    Record({call, adUnitId});
    if (!RequireInitialized(call)) return;
    FullscreenUnit& unit = FullscreenUnitsOf(format)[adUnitId];
    // The early return also keeps a repeated request from using up a scripted outcome or a random
    // draw.
    if (unit.state != LoadState::Empty) return; // a load is under way or an ad is waiting
    unit.state = LoadState::Loading;
    const AdFormatSimulation& sim = settings_.For(format);
    AdOutcome outcome = NextOutcome(loadScript_[Index(format)], sim.fillRate, sim.loadFailure);
    AdInfo ad = NewAd(format, adUnitId);
    poster_.Post(sim.loadLatency, [this, format, adUnitId, outcome, ad] {
        FullscreenUnit& u = FullscreenUnitsOf(format).at(adUnitId);
        FullscreenAdNotifications& notifications = FullscreenNotificationsOf(format);
        if (outcome.succeeds) {
            // State and ad are set before the notification, so a handler that asks finds the ad
            // ready and can show it. On failure the unit is Empty first, so a handler can start a
            // new load.
            u.state = LoadState::Ready;
            u.ad = ad;
            notifications.loaded.Raise(adUnitId, ad);
        } else {
            u.state = LoadState::Empty;
            notifications.loadFailed.Raise(adUnitId, MakeError(outcome.error, "no ad loaded"));
        }
    });
}

// Looks the unit up without adding it, so asking about an unknown unit leaves no trace but the
// recorded call. Before initialisation the answer is false, with no error logged.
bool SimulatedAdNetwork::IsFullscreenReady(AdFormat format, AdCallKind call, const std::string& adUnitId) {
    Record({call, adUnitId});
    if (!IsInitialized()) return false;
    auto& units = FullscreenUnitsOf(format);
    auto it = units.find(adUnitId);
    return it != units.end() && it->second.state == LoadState::Ready;
}

void SimulatedAdNetwork::PostDisplayFailed(AdFormat format, const std::string& adUnitId, AdError error,
                                           AdInfo ad) {
    poster_.Post(0, [this, format, adUnitId, error = std::move(error), ad = std::move(ad)] {
        FullscreenNotificationsOf(format).displayFailed.Raise(adUnitId, error, ad);
    });
}

// Refusals are checked in order: another ad showing, no ad ready, then a scripted or random
// display failure. Each is reported through a posted displayFailed notification, not to the caller
// directly.
void SimulatedAdNetwork::ShowFullscreen(AdFormat format, AdCallKind call, const std::string& adUnitId,
                                        const std::string& placement) {
    Record({call, adUnitId, std::nullopt, {}, {}, placement});
    if (!RequireInitialized(call)) return;
    FullscreenUnit& unit = FullscreenUnitsOf(format)[adUnitId];
    // When no ad is ready, the failure still needs ad information to report, so only the unit and
    // the format are filled in.
    AdInfo ad;
    if (unit.state == LoadState::Ready) {
        ad = unit.ad;
    } else {
        ad.adUnitId = adUnitId;
        ad.adFormat = AdFormatLabel(format);
    }
    ad.placement = placement;
    // Tested before the unit is touched, so an ad that was ready stays ready and can be shown
    // after the current one closes.
    if (showing_) {
        PostDisplayFailed(
            format, adUnitId,
            MakeError(AdErrorCode::FullscreenAdAlreadyShowing, "another full-screen ad is showing"), ad);
        return;
    }
    if (unit.state != LoadState::Ready) {
        PostDisplayFailed(format, adUnitId, MakeError(AdErrorCode::FullscreenAdNotReady, "no ad is ready"),
                          ad);
        return;
    }
    // Emptied before the display outcome is known, so a failed display uses up the ad as well and
    // the unit needs a new load.
    unit.state = LoadState::Empty; // an ad is shown once
    const AdFormatSimulation& sim = settings_.For(format);
    // The setting is a failure rate while NextOutcome takes a success chance, hence the
    // subtraction: a failure rate of 0.25 succeeds when the draw is below 0.75.
    AdOutcome outcome =
        NextOutcome(displayScript_[Index(format)], 1 - sim.displayFailureRate, sim.displayFailure);
    if (!outcome.succeeds) {
        PostDisplayFailed(format, adUnitId, MakeError(outcome.error, "the ad failed to display"), ad);
        return;
    }
    showing_ = ShowingAd{format, adUnitId, ad};
    // The cover callback runs inside this call, while the displayed and revenue notifications are
    // posted for later.
    if (onCovered) onCovered(true);
    poster_.Post(0, [this, format, adUnitId, ad] {
        FullscreenAdNotifications& notifications = FullscreenNotificationsOf(format);
        notifications.displayed.Raise(adUnitId, ad);
        notifications.revenuePaid.Raise(adUnitId, ad);
    });
}

void SimulatedAdNetwork::LoadInterstitial(const std::string& adUnitId) {
    LoadFullscreen(AdFormat::Interstitial, AdCallKind::LoadInterstitial, adUnitId);
}
bool SimulatedAdNetwork::IsInterstitialReady(const std::string& adUnitId) {
    return IsFullscreenReady(AdFormat::Interstitial, AdCallKind::IsInterstitialReady, adUnitId);
}
void SimulatedAdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    ShowFullscreen(AdFormat::Interstitial, AdCallKind::ShowInterstitial, adUnitId, placement);
}
void SimulatedAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    LoadFullscreen(AdFormat::Rewarded, AdCallKind::LoadRewardedAd, adUnitId);
}
bool SimulatedAdNetwork::IsRewardedAdReady(const std::string& adUnitId) {
    return IsFullscreenReady(AdFormat::Rewarded, AdCallKind::IsRewardedAdReady, adUnitId);
}
void SimulatedAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    ShowFullscreen(AdFormat::Rewarded, AdCallKind::ShowRewardedAd, adUnitId, placement);
}

// ---- the driver ----

std::optional<AdFormat> SimulatedAdNetwork::ShowingFormat() const {
    if (!showing_) return std::nullopt;
    return showing_->format;
}

// For views, the click goes to the first match in ad unit id order, because the map is sorted by
// id. The reported ad is copied, so closing or refreshing it before the notification runs does no
// harm.
bool SimulatedAdNetwork::Click(AdFormat format) {
    if (IsFullscreen(format)) {
        if (!showing_ || showing_->format != format) return false;
        poster_.Post(0, [this, format, ad = *showing_] {
            FullscreenNotificationsOf(format).clicked.Raise(ad.adUnitId, ad.ad);
        });
        return true;
    }
    for (auto& [adUnitId, view] : ViewsOf(format)) {
        if (!view.shown || !view.filled) continue;
        poster_.Post(0, [this, format, unit = adUnitId, ad = view.ad] {
            ViewNotificationsOf(format).clicked.Raise(unit, ad);
        });
        return true;
    }
    return false;
}

// Leaves the ad showing, so a separate Close is still needed before another full-screen ad can be
// shown.
bool SimulatedAdNetwork::Complete() {
    if (!showing_ || showing_->format != AdFormat::Rewarded) return false;
    poster_.Post(
        0, [this, ad = *showing_] { rewarded.receivedReward.Raise(ad.adUnitId, settings_.reward, ad.ad); });
    return true;
}

bool SimulatedAdNetwork::Close() {
    if (!showing_) return false;
    // The ad is moved out and showing_ cleared before the callback, so code run by onCovered
    // already finds no ad showing. The hidden notification works from this copy.
    ShowingAd closed = std::move(*showing_);
    showing_.reset();
    if (onCovered) onCovered(false);
    poster_.Post(0, [this, closed] {
        FullscreenNotificationsOf(closed.format).hidden.Raise(closed.adUnitId, closed.ad);
    });
    return true;
}

} // namespace platform::services
