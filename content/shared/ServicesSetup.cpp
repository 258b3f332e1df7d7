/*
 * Sets up a run's telemetry, upload and simulated adverts, and reports on them. Installing starts
 * from a session number: only with one do the options get a telemetry folder and perhaps an
 * uplink, and the finished options go to ServicesSystem in a single Configure call. The timeline
 * actions and the report then work on the local services of that system, the actions by scripting
 * or driving the simulated ad network, the report by reading it and the event recorder.
 */
#include "content/shared/ServicesSetup.h"

#include "game/services/RemoteValues.h"
#include "platform/core/Log.h"
#include "platform/services/ServicesSystem.h"
#include "platform/services/SessionCounter.h"
#include "platform/upload/HttpRemoteConfig.h"
#include "platform/upload/Uplink.h"

#include <algorithm>

namespace content {

using namespace platform::services;

namespace {

// The spellings an event's "format" may use; the match is exact, case included.
const std::pair<const char*, AdFormat> kFormats[] = {
    {"banner", AdFormat::Banner},
    {"interstitial", AdFormat::Interstitial},
    {"rewarded", AdFormat::Rewarded},
    {"mrec", AdFormat::MRec},
};

// With fullscreenOnly, "banner" and "mrec" are skipped in the loop and end in the same Fail as an
// unknown name. No return follows Fail, so this relies on it not coming back.
AdFormat ParseFormat(const platform::JsonNode& event, bool fullscreenOnly) {
    const platform::JsonNode node = event["format"];
    const std::string name = node.AsString();
    for (const auto& [label, format] : kFormats)
        if (name == label &&
            (!fullscreenOnly || format == AdFormat::Interstitial || format == AdFormat::Rewarded))
            return format;
    node.Fail(
        "expected " +
        std::string(fullscreenOnly ? "interstitial or rewarded" : "banner, interstitial, rewarded or mrec") +
        ", got \"" + name + "\"");
}

// An error code by its name ("NoFill") or its number.
AdErrorCode ParseError(const platform::JsonNode& event, AdErrorCode fallback) {
    if (!event.Has("error")) return fallback;
    const platform::JsonNode node = event["error"];
    // A number is cast as it stands, without a check against the codes listed below, so a timeline
    // can script one that has no name here.
    if (!node.raw().is_string()) return AdErrorCode(node.AsInt());
    const std::string name = node.AsString();
    // Names are found by asking AdErrorCodeName for each listed code in turn; a new code can be
    // given by name only once it is in this list.
    for (int code : {0, 1, 2, 3, 4, 10, 11, 12, 204})
        if (AdErrorCodeName(AdErrorCode(code)) == name) return AdErrorCode(code);
    node.Fail("unknown error code name \"" + name + "\" (give a known name or a number)");
}

SimulatedAdNetwork& Network() {
    return ServicesSystem::Get().local().ads();
}

// A missing view becomes JSON null, which sets it apart from a view that exists but is not shown.
nlohmann::json ViewState(const ViewAdState* view) {
    if (!view) return nullptr;
    return {{"shown", view->shown}, {"filled", view->filled}, {"position", static_cast<int>(view->position)}};
}

} // namespace

std::filesystem::path TelemetryDir(const RunSettings& settings) {
    return settings.telemetryDir.value_or(settings.dataDir / "telemetry");
}

// The uplink to the configured collectors and the remote settings' fetch from its own, when upload is on
// and some address is set; none otherwise, so nothing changes for a run without a collector. A data
// folder where the queue cannot live costs the upload, not the run.
void AddUplink(platform::Engine& engine, const RunSettings& settings, const GameConfig& config,
               LocalServicesOptions& options) {
    using namespace platform::upload;
    if (config.telemetryUpload != "on") return;
    UplinkOptions uplink;
    uplink.collectors = {config.progressionAnalyticsCollector, config.eventAnalyticsCollector,
                         config.eventReportingCollector};
    // One address out of the three is enough. The remote settings' address counts separately,
    // because their fetch needs an Uplink too, even when no events are sent.
    const bool events = std::any_of(uplink.collectors.begin(), uplink.collectors.end(),
                                    [](const std::string& address) { return !address.empty(); });
    if (!events && config.remoteConfigCollector.empty()) return;
    // The queue stays under the data folder even when the telemetry folder has been moved
    // elsewhere by its own setting.
    uplink.directory = settings.dataDir / "upload";
    uplink.session = options.sessionId;
    uplink.seed = SystemSeed();
    uplink.ownThread = UplinkHasThread();
    try {
        // The options are filled in only after the constructors have succeeded: if either throws,
        // neither remoteConfigOverride nor uplink is set. The move into options.uplink comes last
        // because it empties `made`, which HttpRemoteConfig is built from.
        auto made = std::make_shared<Uplink>(std::move(uplink));
        if (!config.remoteConfigCollector.empty())
            options.remoteConfigOverride =
                std::make_shared<HttpRemoteConfig>(engine.dispatcher(), *made, config.remoteConfigCollector,
                                                   settings.dataDir / "upload" / "remote_settings.json");
        options.uplink = std::move(made);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("upload: ") + e.what() + "; this run uploads nothing");
    }
}

void InstallServices(platform::Engine& engine, const RunSettings& settings, const GameConfig& config) {
    LocalServicesOptions options;
    const std::filesystem::path directory = TelemetryDir(settings);
    // Without a session number the services are still configured, but with default options: no
    // telemetry folder and no uplink. The number has to be in the options before AddUplink, which
    // copies it.
    if (const auto session = NextSession(directory)) {
        options.telemetryDirectory = directory;
        options.telemetryRingLines = settings.telemetryRingLines;
        options.sessionId = *session;
        AddUplink(engine, settings, config, options);
    }
    engine.System<ServicesSystem>().Configure(std::move(options));
}

// Each action has two stages. The outer lambda checks the event's JSON and picks out its values,
// so a bad format or error name fails there; the lambda it returns does the work. That one
// captures plain values, not the JSON node, and looks up the network when it runs.
void AddServiceActions(platform::ActionRegistry& actions) {
    actions.Add("ad_load_fails", [](const platform::JsonNode& e) {
        e.OnlyKeys({"t", "action", "format", "error"});
        const AdFormat format = ParseFormat(e, false);
        const AdErrorCode error = ParseError(e, AdErrorCode::NoFill);
        return [format, error] { Network().ScriptNextLoad(format, AdOutcome::Fail(error)); };
    });
    actions.Add("ad_fills", [](const platform::JsonNode& e) {
        e.OnlyKeys({"t", "action", "format"});
        const AdFormat format = ParseFormat(e, false);
        return [format] { Network().ScriptNextLoad(format, AdOutcome::Succeed()); };
    });
    // Only interstitial and rewarded are accepted here, while loads can be scripted for all four
    // formats.
    actions.Add("ad_display_fails", [](const platform::JsonNode& e) {
        e.OnlyKeys({"t", "action", "format", "error"});
        const AdFormat format = ParseFormat(e, true);
        const AdErrorCode error = ParseError(e, AdErrorCode::DisplayFailed);
        return [format, error] { Network().ScriptNextDisplay(format, AdOutcome::Fail(error)); };
    });
    actions.Add("ad_reward", [](const platform::JsonNode& e) {
        e.OnlyKeys({"t", "action"});
        // With nothing to complete, the action leaves a log message and the run goes on; ad_close
        // does the same.
        return [] {
            if (!Network().Complete())
                platform::Log::Message("timeline: ad_reward with no rewarded video showing");
        };
    });
    actions.Add("ad_close", [](const platform::JsonNode& e) {
        e.OnlyKeys({"t", "action"});
        return [] {
            if (!Network().Close())
                platform::Log::Message("timeline: ad_close with no full-screen ad showing");
        };
    });
}

void ReportServices(platform::Engine& engine, nlohmann::json& report) {
    LocalServices& services = engine.System<ServicesSystem>().local();
    nlohmann::json telemetry = nlohmann::json::object();
    for (TelemetryService service : {TelemetryService::ProgressionAnalytics, TelemetryService::EventAnalytics,
                                     TelemetryService::EventReporting})
        telemetry[std::string(TelemetryServiceName(service))] = services.recorder().Events(service).size();
    report["telemetry"] = telemetry;

    SimulatedAdNetwork& ads = services.ads();
    // "showing" starts as null so that the key is there even when no full-screen ad is up.
    nlohmann::json adverts = {{"sdkInitialized", ads.IsInitialized()}, {"showing", nullptr}};
    if (const std::optional<AdFormat> showing = ads.ShowingFormat())
        adverts["showing"] = std::string(AdFormatLabel(*showing));
    // The ad unit ids live in the game's controller, and the network is asked by id. Without the
    // facade or its controller the five keys below are left out, not written as null.
    const game::RemoteValues* facade = game::RemoteValues::Instance.get();
    if (const game::AdMediationController* controller = facade ? facade->AdManager.get() : nullptr) {
        adverts["controllerEnabled"] = controller->enabled();
        adverts["banner"] = ViewState(ads.Banner(controller->BannerAdUnitId));
        adverts["mrec"] = ViewState(ads.MRec(controller->MRecAdUnitId));
        adverts["interstitialReady"] = ads.IsInterstitialReady(controller->InterstitialAdUnitId);
        adverts["rewardedReady"] = ads.IsRewardedAdReady(controller->RewardedAdUnitId);
    }
    report["adverts"] = adverts;
}

} // namespace content
