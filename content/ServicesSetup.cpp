/*
 * Connects a run to the local services: it configures them with a telemetry folder and a new
 * session number, lets timeline entries steer the simulated ad network, and writes telemetry
 * counts and advert state into the run's report. The three parts share no state of their own; they
 * meet in the ServicesSystem, which is looked up each time it is needed. InstallServices supplies
 * the options, the timeline closures then act on the network while the run plays, and
 * ReportServices reads what came of it.
 */
#include "content/ServicesSetup.h"

#include "game/services/RemoteValues.h"
#include "platform/services/ServicesSystem.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace content {

using namespace platform::services;

namespace {

// The next session number; the counter file holds the last one. A damaged counter is reported and
// counting starts again: it holds nothing the player owns.
std::string NextSession(const std::filesystem::path& telemetryDir) {
    // Has to come before the counter is written, since opening a file for output does not create
    // its folder.
    std::filesystem::create_directories(telemetryDir);
    const std::filesystem::path counter = telemetryDir / "session";
    long long last = 0;
    // Without a counter file last stays 0 and the first session is "1", with no error logged.
    if (std::ifstream in{counter}) {
        std::string text;
        std::getline(in, text);
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, last);
        // The whole line has to be one non-negative number: "12" leads to session 13, while "12x",
        // "-3" and an empty line all count as damaged.
        if (ec != std::errc() || ptr != end || last < 0) {
            platform::Log::Error("telemetry: " + counter.string() +
                                 ": expected the last session number, found '" + text +
                                 "'; counting again from 1");
            // Needed because parsing "12x" has already stored 12 in last before the leftover x is
            // noticed.
            last = 0;
        }
    }
    const std::string session = std::to_string(last + 1);
    std::ofstream out{counter, std::ios::trunc};
    out << session << '\n';
    if (!out) throw std::runtime_error("telemetry: cannot write " + counter.string());
    return session;
}

// Labels are compared exactly, so "Banner" with a capital matches nothing.
const std::pair<const char*, AdFormat> kFormats[] = {
    {"banner", AdFormat::Banner},
    {"interstitial", AdFormat::Interstitial},
    {"rewarded", AdFormat::Rewarded},
    {"mrec", AdFormat::MRec},
};

// Looks the entry's "format" up in kFormats. With fullscreenOnly a banner or mrec is refused like
// an unknown name, and the error text lists only the formats allowed. No return follows Fail, so
// this relies on Fail not coming back.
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
    // A number is taken as it is, without a check against the known codes, so a timeline can use
    // codes that have no name here.
    if (!node.raw().is_string()) return AdErrorCode(node.AsInt());
    const std::string name = node.AsString();
    // Names are found by asking AdErrorCodeName for each listed code; a code missing from this
    // list can be given only as a number.
    for (int code : {0, 1, 2, 3, 4, 10, 11, 12, 204})
        if (AdErrorCodeName(AdErrorCode(code)) == name) return AdErrorCode(code);
    node.Fail("unknown error code name \"" + name + "\" (give a known name or a number)");
}

SimulatedAdNetwork& Network() {
    return ServicesSystem::Get().local().ads();
}

// A missing view becomes JSON null, which keeps "no such view" apart from a view that exists but
// is not shown.
nlohmann::json ViewState(const ViewAdState* view) {
    if (!view) return nullptr;
    return {{"shown", view->shown}, {"filled", view->filled}, {"position", static_cast<int>(view->position)}};
}

} // namespace

// A folder set in the run's settings wins; otherwise it is "telemetry" inside the data folder.
std::filesystem::path TelemetryDir(const RunSettings& settings) {
    return settings.telemetryDir.value_or(settings.dataDir / "telemetry");
}

// Each call uses up a session number, because NextSession writes the counter before the services
// are configured.
void InstallServices(platform::Engine& engine, const RunSettings& settings) {
    LocalServicesOptions options;
    options.telemetryDirectory = TelemetryDir(settings);
    options.sessionId = NextSession(*options.telemetryDirectory);
    engine.System<ServicesSystem>().Configure(std::move(options));
}

// Each action works in two stages. The outer function checks the entry and turns it into values;
// the closure it returns does the work when called. The closures copy the format and error, so
// they do not depend on the entry still existing, and they look the network up only when they run.
void AddServiceActions(platform::ActionRegistry& actions) {
    actions.Add("ad_load_fails", [](const platform::JsonNode& e) {
        e.OnlyKeys({"t", "action", "format", "error"});
        const AdFormat format = ParseFormat(e, false);
        // An entry without "error" fails with NoFill here, and with DisplayFailed in
        // ad_display_fails.
        const AdErrorCode error = ParseError(e, AdErrorCode::NoFill);
        return [format, error] { Network().ScriptNextLoad(format, AdOutcome::Fail(error)); };
    });
    actions.Add("ad_fills", [](const platform::JsonNode& e) {
        e.OnlyKeys({"t", "action", "format"});
        const AdFormat format = ParseFormat(e, false);
        return [format] { Network().ScriptNextLoad(format, AdOutcome::Succeed()); };
    });
    actions.Add("ad_display_fails", [](const platform::JsonNode& e) {
        e.OnlyKeys({"t", "action", "format", "error"});
        // True limits this to interstitial and rewarded, the formats that ParseFormat treats as
        // full-screen.
        const AdFormat format = ParseFormat(e, true);
        const AdErrorCode error = ParseError(e, AdErrorCode::DisplayFailed);
        return [format, error] { Network().ScriptNextDisplay(format, AdOutcome::Fail(error)); };
    });
    actions.Add("ad_reward", [](const platform::JsonNode& e) {
        e.OnlyKeys({"t", "action"});
        return [] {
            // With nothing to complete the action only logs a message and the run carries on;
            // ad_close does the same.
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
    // "showing" starts as null so that the key is in the report even when no full-screen ad is up.
    nlohmann::json adverts = {{"sdkInitialized", ads.IsInitialized()}, {"showing", nullptr}};
    if (const std::optional<AdFormat> showing = ads.ShowingFormat())
        adverts["showing"] = std::string(AdFormatLabel(*showing));
    const game::RemoteValues* facade = game::RemoteValues::Instance.get();
    // Without a facade, or without a controller on it, the keys below are left out altogether,
    // since the ad unit ids come from the controller.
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
