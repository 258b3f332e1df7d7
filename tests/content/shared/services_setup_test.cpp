// The services as a run sets them up: the persistent facade, controller and handler built from the
// configuration, the telemetry files of a session, the advert timeline actions and the summary.
#include "content/Game.h"
#include "content/demo/DemoScene.h"
#include "content/shared/PersistentObjects.h"
#include "content/shared/ServicesSetup.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/RemoteValues.h"
#include "platform/services/JsonlTelemetrySink.h"
#include "tests/support/ServiceRecorders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace platform::services;
using game::RemoteValues;
using testing_support::ServiceRecorders;
using testing_support::TestWorld;

namespace {

// A file that cannot be opened gives an empty list, so a missing file shows up as a failed
// comparison. The newline that ends the last line does not add an empty entry.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A run's start without the game's scenes: the services, the persistent objects and an empty scene.
class ServicesRun {
public:
    // The members are ready before this body runs, so the recorders are already in place when the
    // services are created.
    explicit ServicesRun(std::filesystem::path telemetryDir = {}) {
        settings.contentDir = content::BuiltInContentDir();
        settings.dataDir = world.dataDir();
        // Without a folder the setting keeps its default, and the telemetry goes under the world's
        // own data folder.
        if (!telemetryDir.empty()) settings.telemetryDir = telemetryDir;
        content::CreatePersistentObjects(world.engine(), settings);
        world.engine().RegisterScene("Empty", [](platform::Scene&) {});
        world.engine().LoadScene("Empty");
    }

    // The order of these members matters: the recorders are built on the world, so it must be
    // constructed before them and destroyed after them.
    TestWorld world;
    ServiceRecorders recorders{world};
    content::RunSettings settings;
};

// Gives each test one run with the default telemetry folder. ServicesRun stays separate from the
// gtest base so that the plain tests below can build several runs, or one with a folder of their
// choice.
class ServicesSetupTest : public ::testing::Test, public ServicesRun {};

TEST_F(ServicesSetupTest,
       PersistentServicesAreBuiltFromTheConfigurationWithTheControllerOffUntilTheSettings) {
    // Loaded again from the same settings the run used, to give the values that the controller is
    // expected to hold.
    const content::GameConfig config = content::LoadRunConfig(settings);
    RemoteValues* facade = RemoteValues::Instance.get();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade->gameObject().name, "Services");
    game::AdMediationController* ads = facade->AdManager.get();
    ASSERT_NE(ads, nullptr);
    // Read before the first frame: the controller waits for the remote settings, so it must still
    // be off here and on after the frames below.
    EXPECT_FALSE(ads->enabled());
    EXPECT_EQ(ads->SdkKey, config.sdkKey);
    EXPECT_EQ(ads->BannerAdUnitId, config.bannerAdUnitId);
    EXPECT_EQ(ads->InterstitialAdUnitId, config.interstitialAdUnitId);
    EXPECT_EQ(ads->RewardedAdUnitId, config.rewardedAdUnitId);
    EXPECT_EQ(ads->MRecAdUnitId, config.mrecAdUnitId);
    EXPECT_EQ(game::EventAnalyticsHandler::Instance.get(),
              facade->gameObject().GetComponent<game::EventAnalyticsHandler>());

    world.RunFrames(3); // the remote settings arrive and the controller starts the SDK
    EXPECT_TRUE(ads->enabled());
    EXPECT_TRUE(recorders.ads().IsInitialized());
    EXPECT_TRUE(recorders.services().eventAnalytics().IsCollectionEnabled());

    // The pointer taken before this load is compared with the instance after it, which tells a
    // surviving object from one that was built anew.
    world.engine().LoadScene("Empty");
    world.RunFrames(2);
    EXPECT_EQ(RemoteValues::Instance.get(), facade) << "survives scene loads, with the handler";
    EXPECT_TRUE(game::EventAnalyticsHandler::Instance);
    // Goes through the whole log, whatever the level of the line, since the SDK key must not
    // appear in it.
    for (const platform::LogLine& line : platform::Log::Lines())
        EXPECT_EQ(line.text.find(config.sdkKey), std::string::npos) << line.text;
    EXPECT_TRUE(platform::Log::Errors().empty());
}

TEST_F(ServicesSetupTest, TelemetryFilesHoldExactlyTheRunsEventsOneJsonObjectALine) {
    // The frames let the services start before the test sends events of its own.
    world.RunFrames(3);
    RemoteValues& facade = *RemoteValues::Instance;
    facade.LogLevelStart(0, 3);
    facade.Show_Banner_Bottom();
    facade.LogResourceEvent(true, 5, "Gift");
    game::EventAnalyticsHandler::Instance->LogCustomAnalyticsEvent("Complete_Level_3_Interstitial_Ad");
    world.RunSeconds(2);

    const std::filesystem::path dir = world.dataDir() / "telemetry";
    // The data folder is new for this test, so the session counter starts at 1, the number
    // expected in each line below.
    EXPECT_EQ(ReadLines(dir / "session"), (std::vector<std::string>{"1"}));
    for (TelemetryService service : {TelemetryService::ProgressionAnalytics, TelemetryService::EventAnalytics,
                                     TelemetryService::EventReporting}) {
        SCOPED_TRACE(std::string(TelemetryServiceName(service)));
        const std::vector<TelemetryEvent> events = recorders.telemetry().Events(service);
        // Without this, a service that recorded nothing would match an empty or missing file and
        // pass.
        ASSERT_FALSE(events.empty());
        std::vector<std::string> expected;
        // The recorder's events, turned into lines in the order they came, must equal the whole
        // file, so a lost, extra, repeated or reordered line fails.
        for (const TelemetryEvent& event : events)
            expected.push_back(TelemetryJsonLine(event, "1"));
        const std::vector<std::string> lines =
            ReadLines(dir / (std::string(TelemetryServiceName(service)) + ".jsonl"));
        EXPECT_EQ(lines, expected);
        for (const std::string& line : lines) {
            // The expected lines come from the same formatting function, so comparing them cannot
            // show that they are valid JSON; parsing each one does.
            const nlohmann::json parsed = nlohmann::json::parse(line);
            EXPECT_TRUE(parsed.is_object());
            EXPECT_EQ(parsed["service"], TelemetryServiceName(service));
        }
    }
    // The level passed to LogLevelStart ends up in the event's name, and that event has to be the
    // first one reported.
    const std::vector<std::string> reported = ReadLines(dir / "event_reporting.jsonl");
    EXPECT_NE(reported[0].find("\"name\":\"Mode_2048_Start_Level_3\""), std::string::npos) << reported[0];
}

TEST(ServicesSetup, EachRunIsANewSessionAndADamagedCounterStartsAgain) {
    // This world only lends its data folder, which has to outlive the runs that share it.
    TestWorld first;
    const std::filesystem::path dir = first.dataDir() / "shared-telemetry";
    // Each pass builds a run and destroys it at the closing brace, so the next one finds the
    // counter left behind: 1, then 2, then 3. The file is read before any frame, as the number is
    // already stored during set-up.
    for (const char* session : {"1", "2", "3"}) {
        ServicesRun run(dir);
        EXPECT_EQ(ReadLines(dir / "session"), (std::vector<std::string>{session}));
        run.world.RunFrames(1);
    }
    for (const std::string& line : ReadLines(dir / "progression_analytics.jsonl"))
        EXPECT_TRUE(line.starts_with(R"({"session":")")) << line;
    // The last line belongs to the latest run, because the runs share one file and each adds to
    // its end.
    EXPECT_EQ(nlohmann::json::parse(ReadLines(dir / "progression_analytics.jsonl").back())["session"], "3");

    // A word instead of a number cannot be counted on from, so the next session is 1 again rather
    // than 4, at the cost of one error that names the file.
    std::ofstream(dir / "session") << "three\n";
    ServicesRun damaged(dir);
    EXPECT_EQ(ReadLines(dir / "session"), (std::vector<std::string>{"1"}));
    ASSERT_EQ(platform::Log::Errors().size(), 1u);
    EXPECT_NE(platform::Log::Errors()[0].find((dir / "session").string()), std::string::npos);
}

TEST(ServicesSetup, ATelemetryFolderThatCannotBeMadeCostsOneErrorLineAndTheRunPlaysOn) {
    TestWorld first;
    const std::filesystem::path blocked = first.dataDir() / "blocked";
    // With an ordinary file at that path, no folder can be created there.
    std::ofstream(blocked) << "a file where the telemetry folder should be";
    // Drops what was logged so far, so that the count below covers this run alone.
    platform::Log::Clear();
    ServicesRun run(blocked);
    // Two seconds of play show that the error is logged once and not again for each event or
    // frame.
    run.world.RunSeconds(2);
    ASSERT_EQ(platform::Log::Errors().size(), 1u) << platform::Log::Errors().back();
    EXPECT_NE(platform::Log::Errors()[0].find(blocked.string()), std::string::npos);
    EXPECT_NE(RemoteValues::Instance.get(), nullptr);
    // The recorder receives the events independently of the files, so it still sees them when
    // nothing can be written.
    EXPECT_FALSE(run.recorders.telemetry().Events().empty()) << "the game still sends its events";
}

TEST(ServicesSetup, TelemetryGoesUnderTheDataFolderUnlessTold) {
    // The default adds "telemetry" to the data folder, giving /data/telemetry, while a folder that
    // was set is used as it stands, with nothing appended.
    content::RunSettings settings;
    settings.dataDir = "/data";
    EXPECT_EQ(content::TelemetryDir(settings), std::filesystem::path("/data/telemetry"));
    settings.telemetryDir = "/elsewhere";
    EXPECT_EQ(content::TelemetryDir(settings), std::filesystem::path("/elsewhere"));
}

// ---- timeline actions ----

platform::Timeline ParseTimeline(const std::string& events) {
    // Takes the events as comma-separated JSON objects and wraps them into a whole document. The
    // name "run.json" is what error messages quote as the source. The registry ends with this
    // call, so the returned timeline must not depend on it.
    platform::ActionRegistry actions;
    content::AddServiceActions(actions);
    return platform::Timeline::Parse(platform::ParseJson(R"({"events": [)" + events + "]}", "run.json"),
                                     actions);
}

TEST(ServicesSetup, BadAdvertActionsAreRefusedNamingThePathAndProblem) {
    struct Case {
        const char* event;
        const char* expected;
    };
    // Each text holds a single event, so the paths begin with $.events[0]. Display failures exist
    // only for the full-screen formats, an error may be a known name or a number but not 2.5, and
    // ad_close accepts no format because it acts on whatever is showing.
    const Case cases[] = {
        {R"({"t": 1, "action": "ad_fills"})", R"(run.json: $.events[0]: missing member "format")"},
        {R"({"t": 1, "action": "ad_fills", "format": "video"})",
         R"($.events[0].format: expected banner, interstitial, rewarded or mrec, got "video")"},
        {R"({"t": 1, "action": "ad_display_fails", "format": "banner"})",
         R"($.events[0].format: expected interstitial or rewarded, got "banner")"},
        {R"({"t": 1, "action": "ad_load_fails", "format": "mrec", "error": "Timeout"})",
         R"($.events[0].error: unknown error code name "Timeout")"},
        {R"({"t": 1, "action": "ad_load_fails", "format": "mrec", "error": 2.5})", "$.events[0].error"},
        {R"({"t": 1, "action": "ad_close", "format": "banner"})", "format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        try {
            ParseTimeline(c.event);
            // Reached only when parsing did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const platform::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(ServicesSetupTest, AdvertActionsScriptTheSimulatedNetworkAndActOnTheAdOnScreen) {
    world.RunSeconds(1.5); // initialised and loaded
    // The advert shown below was loaded before this script ran, so the three scripted outcomes are
    // left for the loads that follow its closing: NoNetwork, then -1009, then a fill.
    platform::Timeline timeline = ParseTimeline(R"(
        {"t": 0, "action": "ad_close"},
        {"t": 0, "action": "ad_load_fails", "format": "rewarded", "error": "NoNetwork"},
        {"t": 0, "action": "ad_load_fails", "format": "rewarded", "error": -1009},
        {"t": 0, "action": "ad_fills", "format": "rewarded"},
        {"t": 1, "action": "ad_reward"},
        {"t": 1, "action": "ad_close"})");
    // Runs the four events at time 0 and leaves the reward and the close for later. With nothing
    // on screen yet, the first close only logs a line.
    timeline.RunDue(0);
    EXPECT_TRUE(platform::Log::Contains("timeline: ad_close with no full-screen ad showing"));

    int rewards = 0;
    // The callback holds a reference to the counter, which therefore has to live until the advert
    // is closed.
    RemoteValues::Instance->Show_Rewarded_Video([&] { ++rewards; });
    world.RunFrames(1);
    // The reward comes before the close in the script, as both act on the advert that is showing
    // and the close ends it.
    timeline.RunDue(1);
    // Leaves room for the two failing reloads, the waits before each retry and the one that fills.
    world.RunSeconds(10);
    // Exactly one: neither the close nor the reloads after it may pay the reward again.
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(platform::Log::Contains("rewarded ad failed to load with error code NoNetwork"));
    EXPECT_TRUE(platform::Log::Contains("rewarded ad failed to load with error code -1009"));
    EXPECT_TRUE(recorders.ads().IsRewardedAdReady(RemoteValues::Instance->AdManager->RewardedAdUnitId))
        << "the third reload after the close filled";
}

TEST_F(ServicesSetupTest, SummaryCountsEventsPerServiceAndDescribesTheAdverts) {
    // Gives the SDK time to start and the adverts time to load, so that the calls below have
    // something to show.
    world.RunSeconds(1.5);
    RemoteValues::Instance->Show_Banner_Bottom();
    RemoteValues::Instance->Show_Interstital();
    world.RunFrames(1);
    nlohmann::json report;
    content::ReportServices(world.engine(), report);
    // The counts are compared with the recorder's own, so the test does not depend on how many
    // events the start of a run sends.
    for (TelemetryService service : {TelemetryService::ProgressionAnalytics, TelemetryService::EventAnalytics,
                                     TelemetryService::EventReporting})
        EXPECT_EQ(report["telemetry"][std::string(TelemetryServiceName(service))],
                  recorders.telemetry().Events(service).size());
    const nlohmann::json& adverts = report["adverts"];
    EXPECT_EQ(adverts["sdkInitialized"], true);
    EXPECT_EQ(adverts["controllerEnabled"], true);
    EXPECT_EQ(adverts["showing"], "INTERSTITIAL");
    EXPECT_EQ(adverts["banner"], (nlohmann::json{{"shown", true}, {"filled", true}, {"position", 7}}));
    EXPECT_EQ(adverts["mrec"]["shown"], false);
    // The loaded interstitial is the one on screen, so none is ready, while the rewarded advert
    // has not been used and still is.
    EXPECT_EQ(adverts["interstitialReady"], false);
    EXPECT_EQ(adverts["rewardedReady"], true);
    // Searches the whole report as text, so the key is found under whatever member it might have
    // slipped into.
    EXPECT_EQ(report.dump().find(content::LoadRunConfig(settings).sdkKey), std::string::npos);
}

} // namespace
