// The endless run played headless the way `numroll sim --scene InfiniteMode --timeline endless.json`
// plays it: tap to play, a steered first lap through merges and past spikes, the walls of 8, 16, 64 and
// 128 broken into the stored best score, the emptied patches coming round again with no failure.
#include "app/cli/Cli.h"
#include "app/run/Simulation.h"
#include "content/Game.h"
#include "platform/store/Store.h"
#include "tests/support/CommandLineRuns.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(EndlessSim, TheScriptedLapBreaksEveryWallAndRunsOn) {
    testing_support::TestWorld world;
    app::SimOptions options = testing_support::QuietRun(world);
    options.scene = "InfiniteMode";
    options.timeline = content::BuiltInContentDir() / "timelines" / "endless.json";
    options.seconds = 45;
    const nlohmann::json summary = app::RunSimulation(options, false);
    EXPECT_EQ(summary["errors"], 0);
    const nlohmann::json& report = summary["report"]["infinity"];
    EXPECT_EQ(report["bestScore"], "128") << report.dump();
    EXPECT_EQ(report["failures"].size(), 0u);
    EXPECT_EQ(report["sceneLoads"], 1);
    EXPECT_TRUE(report["running"]);
    EXPECT_EQ(report["ballNumber"], 256);
    EXPECT_EQ(report["chainParts"], 7) << "one part per row above the first";
    EXPECT_GT(double(report["ballZ"]), 240) << "past the first lap of four 60-unit patches";
}

} // namespace
