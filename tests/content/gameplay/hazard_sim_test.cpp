// The hazard level played headless the way `numroll sim --scene GamePlay --level 3 --timeline
// hazards.json` plays it: a first run that merges, loses half its number at spikes and fails on a spike
// (the scene reloads), a second run steered off the track's edge after the curve, which is the second
// failure and so offers an interstitial; and the failure events in the run's telemetry files.
#include "app/cli/Cli.h"
#include "app/run/Simulation.h"
#include "content/Game.h"
#include "tests/support/CommandLineRuns.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The names of one telemetry file's events of one kind, in order.
Names NamesIn(const std::filesystem::path& file, const std::string& kind) {
    std::ifstream in(file);
    Names names;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["kind"] == kind) names.push_back(event["name"]);
    }
    return names;
}

bool Holds(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(HazardLevelSim, MergesPenaltiesASpikeFailureThenAnEdgeFailureWithItsAdvert) {
    testing_support::TestWorld world;
    app::SimOptions options = testing_support::QuietRun(world);
    options.scene = "GamePlay";
    options.level = 3;
    options.timeline = content::BuiltInContentDir() / "timelines" / "hazards.json";
    options.seconds = 30;
    const nlohmann::json summary = app::RunSimulation(options, false);
    EXPECT_EQ(summary["errors"], 0);
    const nlohmann::json& report = summary["report"];
    EXPECT_EQ(report["levelRow"], 3);

    // Two merges in each run (2 + 2, then + 4), the two loose 16s in each run, a penalty in each run at
    // the first spikes and one more in the first run.
    EXPECT_GE(report["merges"], 4);
    EXPECT_GE(report["looseMerges"], 2);
    EXPECT_GE(report["penalties"], 3);
    const nlohmann::json& failures = report["failures"];
    ASSERT_EQ(failures.size(), 2u) << report.dump();
    EXPECT_EQ(failures[0]["cause"], "SpikeHit");
    EXPECT_EQ(failures[1]["cause"], "OutOfBoundary");
    EXPECT_LT(failures[0]["time"], failures[1]["time"]);
    EXPECT_EQ(report["sceneLoads"], 3) << "each failure reloads the scene";
    EXPECT_EQ(report["failAdsCounter"], 0) << "the second failure took the advert turn";
    EXPECT_TRUE(report["ball"]["rolling"]) << "the third run goes on from the level's start";
    EXPECT_LT(double(report["ball"]["position"][2]), 60);

    const std::filesystem::path telemetry = world.dataDir() / "run" / "telemetry";
    const Names reported = NamesIn(telemetry / "event_reporting.jsonl", "report");
    EXPECT_EQ(std::count(reported.begin(), reported.end(), "Mode_2048_Failed_Level_1"), 2);
    EXPECT_TRUE(Holds(reported, "Fail_Level_1_OutOfBoundary_Interstitial_Ad"));
    const Names progression = NamesIn(telemetry / "progression_analytics.jsonl", "progression");
    EXPECT_TRUE(Holds(progression, "Mode_2048_Failed_Level_1_SpikeHit"));
    EXPECT_TRUE(Holds(progression, "Mode_2048_Failed_Level_1_OutOfBoundary"));
    EXPECT_TRUE(Holds(NamesIn(telemetry / "progression_analytics.jsonl", "design"),
                      "Fail_Level_1_OutOfBoundary_Interstitial_Ad"));
    EXPECT_TRUE(Holds(NamesIn(telemetry / "event_analytics.jsonl", "event"),
                      "Fail_Level_1_OutOfBoundary_Interstitial_Ad"));
    EXPECT_FALSE(Holds(reported, "Fail_Level_1_SpikeHit_Interstitial_Ad"))
        << "the first failure shows no advert";
}

} // namespace
