// The telemetry of whole `numroll sim` runs: one JSON object a line, exactly the run's events, a new
// session per run; and the command-line options that reach the services.
#include "app/cli/Cli.h"
#include "app/run/Simulation.h"
#include "content/Game.h"
#include "content/readers/GameConfig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using testing_support::TestWorld;

namespace {

const char* const kServices[] = {"progression_analytics", "event_analytics", "event_reporting"};

// The lines of one telemetry file, parsed, by session.
std::map<std::string, std::vector<nlohmann::json>> Sessions(const std::filesystem::path& file) {
    std::map<std::string, std::vector<nlohmann::json>> sessions;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line); // throws on a line that is not JSON
        EXPECT_TRUE(event.is_object()) << line;
        for (const char* key : {"session", "time", "service", "kind", "name", "fields"})
            EXPECT_TRUE(event.contains(key)) << key << " in " << line;
        sessions[event["session"]].push_back(event);
    }
    return sessions;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SimTelemetry : public ::testing::Test {
protected:
    app::SimOptions Options(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{"sim",        "--quiet",        "--seconds",
                                      "6",          "--data-dir",     (world.dataDir() / "run").string(),
                                      "--timeline", timeline.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return app::ParseCommandLine(args).sim;
    }

    SimTelemetry() {
        // An interstitial load fails and retries; the rewarded video's next load fails.
        std::ofstream(timeline) << R"({"events": [
            {"t": 0, "action": "ad_load_fails", "format": "interstitial", "error": "NoNetwork"},
            {"t": 0, "action": "ad_load_fails", "format": "rewarded"},
            {"t": 4, "action": "ad_close"}
        ]})";
    }

    TestWorld world;
    std::filesystem::path timeline = world.dataDir() / "adverts.json";
};

TEST_F(SimTelemetry, FilesHoldExactlyTheEventsOfEachRunAsOneJsonObjectALine) {
    const std::filesystem::path dir = world.dataDir() / "run" / "telemetry";
    std::vector<nlohmann::json> summaries;
    for (int run = 0; run < 2; ++run)
        summaries.push_back(app::RunSimulation(Options(), false));

    for (const char* service : kServices) {
        SCOPED_TRACE(service);
        // A service with no event in a run has no line of it (and no file when it has none at all).
        auto sessions = Sessions(dir / (std::string(service) + ".jsonl"));
        EXPECT_LE(sessions.size(), 2u);
        for (int run = 0; run < 2; ++run) {
            const std::vector<nlohmann::json>& events = sessions[std::to_string(run + 1)];
            EXPECT_EQ(events.size(), summaries[run]["report"]["telemetry"][service]);
            for (const nlohmann::json& event : events)
                EXPECT_EQ(event["service"], service);
            // In the order they were made.
            for (std::size_t i = 1; i < events.size(); ++i)
                EXPECT_LE(double(events[i - 1]["time"]), double(events[i]["time"]));
        }
    }
    // The run's advert story is in the files: the scripted failure with its code went by, the
    // progression service was started, the dependency check passed.
    EXPECT_TRUE(ReadAll(dir / "progression_analytics.jsonl").find(R"("kind":"start")") != std::string::npos);
    EXPECT_TRUE(ReadAll(dir / "event_analytics.jsonl").find(R"("status":"Available")") != std::string::npos);
    const nlohmann::json& adverts = summaries[0]["report"]["adverts"];
    EXPECT_EQ(adverts["sdkInitialized"], true);
    EXPECT_EQ(adverts["controllerEnabled"], true);
    EXPECT_EQ(adverts["interstitialReady"], true) << "reloaded after the failure's back-off";
}

TEST_F(SimTelemetry, TelemetryDirectoryAndConfigurationComeFromTheCommandLine) {
    const std::filesystem::path dir = world.dataDir() / "elsewhere";
    const std::string key(86, 'z');
    std::ofstream(world.dataDir() / "private.json") << R"({"sdkKey": ")" << key << R"("})";
    const app::SimOptions options =
        Options({"--telemetry-dir", dir.string(), "--config-file",
                 (world.dataDir() / "private.json").string(), "--config", "bannerAdUnitId=00000000000000ff"});
    EXPECT_EQ(options.telemetryDir, dir);
    EXPECT_EQ(options.configOverrides, (std::vector<std::string>{"bannerAdUnitId=00000000000000ff"}));
    const nlohmann::json summary = app::RunSimulation(options, false);
    for (const char* service : kServices)
        EXPECT_EQ(std::filesystem::exists(dir / (std::string(service) + ".jsonl")),
                  summary["report"]["telemetry"][service] > 0)
            << service;
    EXPECT_TRUE(std::filesystem::exists(dir / "session"));
    EXPECT_FALSE(std::filesystem::exists(world.dataDir() / "run" / "telemetry"));
    // The key reached the SDK and nothing else.
    EXPECT_EQ(summary.dump().find(key), std::string::npos);
    for (const char* service : kServices)
        EXPECT_EQ(ReadAll(dir / (std::string(service) + ".jsonl")).find(key), std::string::npos);
    for (const platform::LogLine& line : platform::Log::Lines())
        EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
}

TEST_F(SimTelemetry, BadConfigurationStopsTheRunBeforeItStartsNamingTheSetting) {
    try {
        app::RunSimulation(Options({"--config", "mrecAdUnitId=XYZ"}), false);
        ADD_FAILURE() << "ran";
    } catch (const platform::DataError& e) {
        EXPECT_NE(
            std::string(e.what()).find("--config mrecAdUnitId: expected 16 lowercase hexadecimal digits"),
            std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(world.dataDir() / "run" / "telemetry" / "session"));
}

} // namespace
