/*
 * Runs the telemetry services against different sinks and compares what arrives: typed events held
 * in memory, JSON lines in one file per service, or a bounded pair of files with a console echo. A
 * test builds services on a sink and the fixture's clock, sets time, calls them and reads the
 * events or lines back. Work that goes through a Dispatcher needs a drain before its events can be
 * read. A folder that JsonlTelemetrySink cannot make throws at construction, while later write
 * failures end up in Log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "platform/core/Dispatcher.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/EventAnalytics.h"
#include "platform/services/EventReporting.h"
#include "platform/services/JsonlTelemetrySink.h"
#include "platform/services/LocalServices.h"
#include "platform/services/ProgressionAnalytics.h"
#include "platform/services/SessionCounter.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/TelemetryFanOut.h"
#include "platform/services/TelemetryRecorder.h"
#include "platform/services/TelemetryRingSink.h"
#include "tests/support/RunPosted.h"

namespace platform::services {
namespace {

namespace fs = std::filesystem;
using Fields = std::vector<TelemetryField>;

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    // The test name and process id keep tests that run side by side apart, and the removal clears
    // what a killed run with the same id may have left. The folder itself is not created here:
    // tests that put files straight into it must create it first, or let the code under test do
    // so.
    TempDir() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("numroll_services_" + std::string(test->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A missing file is a non-fatal failure and gives an empty list, so callers assert the size before
// indexing. A blank or broken line makes parse throw, which fails the test; reading a file
// therefore also proves that each line is a complete JSON value.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << "missing " << file;
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The field's value, or a test failure when the event lacks it or it has another type.
template <class T> T FieldOf(const TelemetryEvent& event, std::string_view key) {
    const TelemetryValue* value = event.Find(key);
    if (!value || !std::holds_alternative<T>(*value)) {
        // ADD_FAILURE lets the function go on and return a default value; the fatal ASSERT macros
        // work only in functions that return void.
        ADD_FAILURE() << "no field " << key << " of the expected type";
        return T{};
    }
    return std::get<T>(*value);
}

class TelemetryTest : public ::testing::Test {
protected:
    // The log is shared by all tests in the process, so errors from an earlier test would
    // otherwise spoil the counts below.
    void SetUp() override { Log::Clear(); }
    double time = 0;
    // The clock reads the member at every call, so assigning time changes the stamp of later
    // events, including those of services built earlier.
    TimeSource clock = [this] { return time; };
    TelemetryRecorder recorder;
};

TEST_F(TelemetryTest, RecorderKeepsTheOrderAcrossServicesWithTheirTimes) {
    ProgressionAnalytics progression(recorder, clock);
    EventAnalytics events(recorder, clock);
    EventReporting reporting(recorder, clock);

    progression.Initialize();
    time = 1.5;
    reporting.ReportEvent("Open_Splash");
    // One event has been reported by now, so the flush is recorded with a count of 1 and leaves
    // the buffer empty. The flush is an event of its own, which is why this service ends up with
    // two.
    reporting.SendBufferNow();
    progression.DesignEvent("Open_Splash");
    time = 2;
    events.LogEvent("progress", "percent", 0.4);
    progression.Initialize();

    const auto all = recorder.Events();
    ASSERT_EQ(all.size(), 6u);
    // Whole events are compared, including service and time. That matters for "Open_Splash", which
    // two services record at 1.5 and which differs by service and kind.
    EXPECT_EQ(all[0],
              (TelemetryEvent{
                  TelemetryService::ProgressionAnalytics, TelemetryKind::Start, "", {{"repeat", false}}, 0}));
    EXPECT_EQ(all[1], (TelemetryEvent{
                          TelemetryService::EventReporting, TelemetryKind::Report, "Open_Splash", {}, 1.5}));
    EXPECT_EQ(all[2], (TelemetryEvent{TelemetryService::EventReporting,
                                      TelemetryKind::SendBuffer,
                                      "",
                                      {{"events", std::int64_t{1}}},
                                      1.5}));
    EXPECT_EQ(all[3],
              (TelemetryEvent{
                  TelemetryService::ProgressionAnalytics, TelemetryKind::Design, "Open_Splash", {}, 1.5}));
    EXPECT_EQ(
        all[4],
        (TelemetryEvent{
            TelemetryService::EventAnalytics, TelemetryKind::Event, "progress", {{"percent", 0.4}}, 2}));
    EXPECT_EQ(all[5].fields, (Fields{{"repeat", true}})) << "a second start is recorded as a repeat";

    EXPECT_EQ(recorder.Events(TelemetryService::EventReporting).size(), 2u);
    EXPECT_EQ(recorder.Names(TelemetryService::ProgressionAnalytics, TelemetryKind::Design),
              std::vector<std::string>{"Open_Splash"});
    EXPECT_EQ(reporting.buffered(), 0u);
}

// The call is stored as a function so that one test body can go through all four overloads, each
// with the event name and the exact fields it must produce.
struct ProgressionCase {
    const char* name;
    std::function<void(ProgressionAnalytics&)> call;
    std::string level1;
    Fields fields;
};

// TelemetryTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ProgressionFields : public TelemetryTest, public ::testing::WithParamInterface<ProgressionCase> {};

TEST_P(ProgressionFields, CarryOnlyWhatWasGiven) {
    ProgressionAnalytics progression(recorder, clock);
    GetParam().call(progression);
    const auto events = recorder.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, TelemetryKind::Progression);
    EXPECT_EQ(events[0].name, GetParam().level1);
    // Comparing the whole list also rules out extra fields: an overload without a score or a
    // second level must leave the field out instead of sending zero or an empty string.
    EXPECT_EQ(events[0].fields, GetParam().fields);
}

// The first level becomes the event name and the rest become fields. The score -2 must keep its
// sign, "2.5" must stay text although it looks like a number, and level2 comes before score when
// both are given.
INSTANTIATE_TEST_SUITE_P(
    Overloads, ProgressionFields,
    ::testing::Values(
        ProgressionCase{
            "NameOnly",
            [](auto& p) { p.ProgressionEvent(ProgressionStatus::Start, "Mode_2048_Start_Level_3"); },
            "Mode_2048_Start_Level_3",
            {{"status", "start"}}},
        ProgressionCase{
            "Score",
            [](auto& p) { p.ProgressionEvent(ProgressionStatus::Fail, "Mode_1_Failed_Level_4", -2); },
            "Mode_1_Failed_Level_4",
            {{"status", "fail"}, {"score", std::int64_t{-2}}}},
        ProgressionCase{"SecondLevel",
                        [](auto& p) { p.ProgressionEvent(ProgressionStatus::Fail, "task", "2.5"); },
                        "task",
                        {{"status", "fail"}, {"level2", "2.5"}}},
        ProgressionCase{"Both",
                        [](auto& p) { p.ProgressionEvent(ProgressionStatus::Complete, "a", "b", 7); },
                        "a",
                        {{"status", "complete"}, {"level2", "b"}, {"score", std::int64_t{7}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TelemetryTest, EconomyAndAdEventsCarryTheirFields) {
    ProgressionAnalytics progression(recorder, clock);
    // Widening 0.1f directly to double gives about 0.100000001490116, which is not equal to 0.1,
    // so the amount has to be converted by way of its short decimal text. The empty item id is
    // still sent as a field, because this call has no overload here that omits it.
    progression.ResourceEvent(ResourceFlow::Sink, "Coins", 0.1f, "Skin", "");
    progression.BusinessEvent("USD", 99, "IAP Purchase", "id", "cart");
    progression.AdEvent(AdAction::Show, AdType::RewardedVideo, "TestNet", "");
    const auto events = recorder.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].fields, (Fields{{"flow", "sink"},
                                        {"currency", "Coins"},
                                        {"amount", 0.1},
                                        {"item_type", "Skin"},
                                        {"item_id", ""}}))
        << "a float amount keeps its short decimal form";
    EXPECT_EQ(events[1].fields, (Fields{{"currency", "USD"},
                                        {"amount", std::int64_t{99}},
                                        {"item_type", "IAP Purchase"},
                                        {"item_id", "id"},
                                        {"cart_type", "cart"}}));
    EXPECT_EQ(events[2].fields, (Fields{{"action", "show"},
                                        {"ad_type", "rewarded_video"},
                                        {"ad_sdk_name", "TestNet"},
                                        {"placement", ""}}));
}

TEST_F(TelemetryTest, PaidImpressionsOfAllFormatsAreReported) {
    Dispatcher dispatcher;
    AdNetworkSettings settings;
    settings.networkName = "TestNet";
    // With no load latency, a drain of the dispatcher is enough to finish loading, and the ad
    // network's clock never has to move.
    settings.banner.loadLatency = settings.interstitial.loadLatency = 0;
    settings.interstitial.revenue = 0.5;
    SimulatedAdNetwork ads(dispatcher, settings);
    ProgressionAnalytics progression(recorder, clock);
    // Subscribing before the network starts makes sure that no impression is raised without a
    // listener.
    progression.SubscribeAdImpressions(ads);

    ads.SetSdkKey("key");
    ads.Initialize();
    // Each stage needs its own drain: initialization has to finish before ads are created, loading
    // before they are shown, and the show before its impression is read.
    testing_support::RunPosted(dispatcher);
    ads.CreateBanner("ban", AdPosition::BottomCenter);
    ads.LoadInterstitial("int");
    testing_support::RunPosted(dispatcher);
    ads.ShowBanner("ban");
    ads.ShowInterstitial("int", "end");
    testing_support::RunPosted(dispatcher);

    const auto impressions = recorder.Events(TelemetryService::ProgressionAnalytics);
    ASSERT_EQ(impressions.size(), 2u);
    EXPECT_EQ(impressions[0].name, "BANNER");
    EXPECT_EQ(impressions[1].name, "INTERSTITIAL");
    EXPECT_EQ(impressions[1].kind, TelemetryKind::Impression);
    EXPECT_EQ(FieldOf<std::string>(impressions[1], "ad_unit_id"), "int");
    EXPECT_EQ(FieldOf<std::string>(impressions[1], "network_name"), "TestNet");
    EXPECT_EQ(FieldOf<std::string>(impressions[1], "placement"), "end");
    EXPECT_EQ(FieldOf<double>(impressions[1], "revenue"), 0.5);
}

TEST_F(TelemetryTest, JsonlSinkAppendsOneValidObjectPerEventPerService) {
    TempDir dir;
    const fs::path folder = dir.path() / "telemetry";
    for (const char* session : {"first", "second"}) {
        // The sink lives for one pass of the loop, so the second session opens files that already
        // exist and must add to them instead of truncating them.
        JsonlTelemetrySink files(folder, session);
        EventAnalytics events(files, clock);
        EventReporting reporting(files, clock);
        time = 3.25;
        events.LogEvent(
            "ad_impression",
            {{"ad_platform", std::string("AppLovin")}, {"value", 0.02}, {"count", std::int64_t{2}}});
        // The newline and quotes have to be escaped. A raw newline would split the record over two
        // lines, and ReadLines would throw on the first half.
        reporting.ReportEvent("Game_Start\n\"quoted\"");
    }

    const auto eventLines = ReadLines(folder / "event_analytics.jsonl");
    ASSERT_EQ(eventLines.size(), 2u) << "a second session appends";
    // Both sides are compared as parsed values, so spacing and key order in the file do not affect
    // the result.
    const nlohmann::json expected =
        nlohmann::json::parse(R"({"session":"first","time":3.25,"service":"event_analytics",
        "kind":"event","name":"ad_impression","fields":{"ad_platform":"AppLovin","value":0.02,"count":2}})");
    EXPECT_EQ(eventLines[0], expected);
    EXPECT_EQ(eventLines[1]["session"], "second");
    EXPECT_EQ(eventLines[0]["fields"].begin().key(), "ad_platform") << "fields keep their order";

    const auto reportLines = ReadLines(folder / "event_reporting.jsonl");
    ASSERT_EQ(reportLines.size(), 2u);
    EXPECT_EQ(reportLines[0]["kind"], "report");
    EXPECT_EQ(reportLines[0]["name"], "Game_Start\n\"quoted\"");
    EXPECT_FALSE(fs::exists(folder / "progression_analytics.jsonl"))
        << "a service without events writes no file";
}

TEST_F(TelemetryTest, JsonlSinkNamesAFolderItCannotMake) {
    TempDir dir;
    // TempDir leaves the folder uncreated, and without it the stream below could not create the
    // blocking file.
    fs::create_directories(dir.path());
    std::ofstream(dir.path() / "telemetry") << "in the way";
    // The exception is caught by hand because its message is checked too: it has to name the path
    // that failed.
    try {
        JsonlTelemetrySink files(dir.path() / "telemetry", "s");
        FAIL() << "a file in the way was accepted as the folder";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((dir.path() / "telemetry").string()), std::string::npos)
            << e.what();
    }
}

TEST_F(TelemetryTest, JsonlSinkFilesThatCannotBeWrittenCostOneErrorLineAndNothingElse) {
    TempDir dir;
    // A directory at the file's path makes opening it for writing fail whatever permissions the
    // test runs with, which removing write permission would not do for root.
    fs::create_directories(dir.path() / "event_analytics.jsonl"); // a folder where a file should be
    fs::create_directories(dir.path() / "event_reporting.jsonl");
    Log::Clear();
    JsonlTelemetrySink files(dir.path(), "s");
    EventAnalytics events(files, clock);
    EventReporting reporting(files, clock);
    ProgressionAnalytics progression(files, clock);
    for (int i = 0; i < 3; ++i) {
        events.LogEvent("e", {});
        reporting.ReportEvent("r");
        progression.DesignEvent("d");
    }
    // Six of the nine events cannot be written, spread over two files, yet one error is logged in
    // total. It names the event analytics file because that service logs first in the loop.
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find((dir.path() / "event_analytics.jsonl").string()), std::string::npos)
        << Log::Errors()[0];
    EXPECT_EQ(ReadLines(dir.path() / "progression_analytics.jsonl").size(), 3u)
        << "a file that can be written still is";
}

TEST_F(TelemetryTest, JsonlSinkRunsTheFramesWaitingWritesBeforeALineLeaves) {
    // The component hands its Update to a function set by the test, so the test can run its steps
    // inside a frame.
    struct Sender : Behaviour<Sender> {
        std::function<void()> update;
        void Update() override { update(); }
    };
    TempDir dir;
    Engine engine;
    JsonlTelemetrySink files(dir.path(), "s");
    EventReporting reporting(files, clock);
    bool written = false, writtenBeforeTheLine = false;
    Sender* sender = nullptr;
    {
        auto batch = engine.Build();
        sender = &engine.CreateObject("sender").AddComponent<Sender>();
    }
    // The function must be set before the Tick, since calling an empty std::function throws
    // std::bad_function_call.
    sender->update = [&] {
        // This write is still waiting when the event is reported. The sink has to run it before
        // its own line goes out, so that a reported "Level_Complete" never gets ahead of the state
        // written in the same frame.
        engine.DeferWrite([&written] { written = true; });
        reporting.ReportEvent("Level_Complete");
        // The flag is copied right after the report, because by the end of the Tick the deferred
        // write could have run anyway and would prove nothing about the order.
        writtenBeforeTheLine = written;
    };
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(writtenBeforeTheLine);
}

TEST_F(TelemetryTest, SessionsCountOnOverALeftoverTempFileAndABrokenFolderGivesNone) {
    TempDir dir;
    const fs::path folder = dir.path() / "telemetry";
    // Neither the folder nor its parent exists yet, so the first call has to create both and start
    // counting at 1.
    EXPECT_EQ(NextSession(folder), "1");
    EXPECT_EQ(NextSession(folder), "2");
    std::ofstream(folder / "session.tmp") << "77\n"; // a write killed before its rename
    // The leftover file says 77, but the count goes from 2 to 3, so the unfinished temporary file
    // is never taken as the stored number.
    EXPECT_EQ(NextSession(folder), "3");
    EXPECT_FALSE(fs::exists(folder / "session.tmp")) << "the next write replaces it";

    Log::Clear();
    std::ofstream(dir.path() / "blocked") << "in the way";
    EXPECT_EQ(NextSession(dir.path() / "blocked"), std::nullopt);
    // The first path is itself a file and the second lies beneath one. Both give no session number
    // instead of throwing, and each logs one error, hence the two below.
    EXPECT_EQ(NextSession(dir.path() / "blocked" / "deeper"), std::nullopt);
    ASSERT_EQ(Log::Errors().size(), 2u);
    EXPECT_NE(Log::Errors()[0].find((dir.path() / "blocked").string()), std::string::npos)
        << Log::Errors()[0];
}

TEST_F(TelemetryTest, RingSinkKeepsTheLastLinesAcrossSessionsAndEchoesEveryLine) {
    TempDir dir;
    const fs::path folder = dir.path() / "telemetry";
    const auto reportNames = [](const fs::path& file) {
        std::vector<std::string> names;
        for (const nlohmann::json& line : ReadLines(file))
            names.push_back(line["name"]);
        return names;
    };
    // Three lines a file: five events in a first session, three in a second.
    for (auto [session, first, count] : {std::tuple{"first", 1, 5}, std::tuple{"second", 6, 3}}) {
        std::ostringstream console;
        // The ring is rebuilt for each session, so the second one must find out from the existing
        // file how many lines it already holds.
        TelemetryRingSink ring(folder, session, 3, console);
        TelemetryRecorder seen;
        // The recorder receives the same events as the ring, and from them the expected console
        // text is built line by line, independent of what the files still keep.
        TelemetryFanOut both{&ring, &seen};
        EventReporting reporting(both, clock);
        // append, not "e" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) on the operator.
        for (int n = first; n < first + count; ++n)
            reporting.ReportEvent(std::string("e").append(std::to_string(n)));
        std::string echoed;
        for (const TelemetryEvent& event : seen.Events())
            echoed += TelemetryJsonLine(event, session) + "\n";
        EXPECT_EQ(console.str(), echoed) << "the console gets every line of the " << session << " session";
    }
    // With three lines a file, e1 to e3 fill the first one and e4 and e5 go into the next. The
    // second session adds e6 to that same file, and e7 and e8 start another. The previous file
    // then holds e4 to e6, and e1 to e3 are gone.
    EXPECT_EQ(reportNames(folder / TelemetryRingSink::kPreviousFile),
              (std::vector<std::string>{"e4", "e5", "e6"}));
    EXPECT_EQ(reportNames(folder / TelemetryRingSink::kCurrentFile), (std::vector<std::string>{"e7", "e8"}));
}

TEST_F(TelemetryTest, FanOutFeedsEverySink) {
    TelemetryRecorder second;
    TelemetryFanOut both{&recorder, &second};
    EventReporting reporting(both, clock);
    reporting.ReportEvent("x");
    EXPECT_EQ(recorder.Events(), second.Events());
    // The size check rules out that the two lists matched merely because both were empty.
    EXPECT_EQ(recorder.Events().size(), 1u);
    // One null among valid sinks is enough for the constructor to refuse the whole list, before
    // any event could reach it.
    EXPECT_THROW(TelemetryFanOut({&recorder, nullptr}), std::invalid_argument);
}

TEST_F(TelemetryTest, LocalServicesRecordAndWriteAndAdvanceTogether) {
    TempDir dir;
    Dispatcher dispatcher;
    LocalServicesOptions options;
    options.telemetryDirectory = dir.path();
    options.sessionId = "run-1";
    // The origin is left at its default, which the expectation below shows to be Remote.
    options.remoteConfig.latency = 1;
    LocalServices services(dispatcher, clock, options);

    std::vector<ConfigOrigin> origins;
    services.remoteConfig().fetchCompleted.Subscribe(
        [&](const ConfigResponse& r) { origins.push_back(r.origin); });
    services.remoteConfig().FetchConfigs({}, {});
    bool checked = false;
    services.eventAnalytics().CheckAndFixDependenciesAsync([&](DependencyStatus) { checked = true; });
    services.progressionAnalytics().DesignEvent("d");

    // A single Advance covers the fetch latency of 1 and also completes the pending dependency
    // check. The check's continuation has run by the time Advance returns, while the fetch
    // completion still waits for the dispatcher to be drained.
    services.Advance(1);
    EXPECT_TRUE(checked);
    testing_support::RunPosted(dispatcher);
    EXPECT_EQ(origins, std::vector<ConfigOrigin>{ConfigOrigin::Remote});

    EXPECT_EQ(services.recorder().Names(TelemetryService::ProgressionAnalytics, TelemetryKind::Design),
              std::vector<std::string>{"d"});
    const auto lines = ReadLines(dir.path() / "event_analytics.jsonl");
    // The design event goes to its own service's file, so the dependency check is the single line
    // here, and it carries the session id from the options.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "dependency_check");
    EXPECT_EQ(lines[0]["session"], "run-1");
}

} // namespace
} // namespace platform::services
