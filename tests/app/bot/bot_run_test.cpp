// What `numroll bot` promises besides reaching par: its recorded run replays under sim to the same
// summary, it watches a pickup's rewarded video, it fails honestly where no lane is safe, it plays levels
// in a row from a first launch, and its command line refuses what it cannot do.
#include "app/bot/Bot.h"
#include "app/cli/Cli.h"
#include "app/run/Simulation.h"
#include "content/Game.h"
#include "tests/support/CommandLineRuns.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using testing_support::QuietRun;
using testing_support::TestWorld;

// Plays with the bot and recording, then replays the recording with sim on a fresh data folder.
std::pair<nlohmann::json, nlohmann::json> PlayAndReplay(TestWorld& world, app::SimOptions options) {
    app::BotOptions bot;
    bot.record = world.dataDir() / "recorded.json";
    const nlohmann::json line = app::RunBot(options, bot);
    app::SimOptions replay = options;
    replay.dataDir = world.dataDir() / "replay";
    replay.scene = options.scene.value_or("GamePlay"); // the bot's own default
    replay.timeline = bot.record;
    replay.seconds = double(line["seconds"]);
    return {line, app::RunSimulation(replay, false)};
}

TEST(BotRun, ALevelRunReplaysUnderSimToTheSameSummary) {
    TestWorld world;
    app::SimOptions options = QuietRun(world, "bot");
    options.level = 6; // a curve, spikes, a glass gate and both pickups with their rewarded videos
    const auto [line, replayed] = PlayAndReplay(world, options);
    EXPECT_EQ(line["outcome"], "completed");
    EXPECT_EQ(replayed, line["summary"]);

    // It took the pickups and watched their videos to the end.
    nlohmann::json timeline;
    std::ifstream(world.dataDir() / "recorded.json") >> timeline;
    int rewards = 0, closes = 0;
    for (const nlohmann::json& e : timeline["events"]) {
        rewards += e["action"] == "ad_reward";
        closes += e["action"] == "ad_close";
    }
    EXPECT_EQ(rewards, 2) << "the magnet's and the skin's";
    EXPECT_GE(closes, rewards);
}

TEST(BotRun, AnEndlessRunReplaysUnderSimToTheSameSummary) {
    TestWorld world;
    app::SimOptions options = QuietRun(world, "bot");
    options.scene = "InfiniteMode";
    options.seconds = 25;
    const auto [line, replayed] = PlayAndReplay(world, options);
    EXPECT_EQ(replayed, line["summary"]);
    EXPECT_EQ(line["outcome"], "completed") << line["cause"];
    EXPECT_GT(double(replayed["report"]["infinity"]["ballZ"]), 100) << "it ran on through the patches";
}

// A wall of spikes across the whole track right after the first ball: no lane is safe, and a ball of 2
// that meets spikes fails the run.
TEST(BotRun, ReportsTheFailureAndItsCauseWhenNoLaneIsSafe) {
    TestWorld world;
    testing_support::ContentCopy content(world.dataDir());
    content.Edit("levels/level1.json", [](nlohmann::json& level) {
        level["hazards"] = {{{"kind", "spikes"}, {"x", 0}, {"z", 10}, {"width", 5}},
                            {{"kind", "edge"}, {"z", 0}, {"length", 96}}};
    });
    app::SimOptions options = QuietRun(world, "bot");
    options.contentDir = content.dir();
    options.level = 0;
    const nlohmann::json line = app::RunBot(options);
    EXPECT_EQ(line["outcome"], "failed");
    EXPECT_EQ(line["cause"], "SpikeHit");
    EXPECT_EQ(line["reached"], 2);
    EXPECT_EQ(line["par"], 16);
    EXPECT_LT(double(line["seconds"]), 5) << "it stops at the failure";
}

TEST(BotRun, PlaysLevelsInARowFromAFirstLaunchPressingNextAfterEach) {
    TestWorld world;
    app::SimOptions options = QuietRun(world, "bot");
    options.scene = "Splash";
    app::BotOptions bot;
    bot.levels = 2;
    const nlohmann::json line = app::RunBot(options, bot);
    EXPECT_EQ(line["outcome"], "completed");
    ASSERT_EQ(line["levels"].size(), 2u);
    EXPECT_EQ(line["levels"][0]["level"], 0);
    EXPECT_EQ(line["levels"][1]["level"], 1);
    EXPECT_EQ(line["summary"]["report"]["launch"]["storedConsent"], 1) << "the consent was accepted";
    EXPECT_EQ(line["summary"]["report"]["storedLevelNo"], 2) << "next was pressed after the second level";
}

TEST(BotCommandLine, RecordAndLevelsAreTheBotsAndItTakesNoTimeline) {
    const app::Command bot =
        app::ParseCommandLine({"bot", "--level", "3", "--record", "run.json", "--levels", "2"});
    EXPECT_EQ(bot.kind, app::Command::Kind::Bot);
    EXPECT_EQ(bot.sim.level, 3);
    EXPECT_EQ(bot.bot.record, std::filesystem::path("run.json"));
    EXPECT_EQ(bot.bot.levels, 2);
    testing_support::ExpectRefused({
        {{"sim", "--record", "run.json"}, "--record: an option of play or bot"},
        {{"sim", "--levels", "2"}, "--levels: an option of bot"},
        {{"sim", "--aim-error", "0.5"}, "--aim-error: an option of bot"},
        {{"bot", "--timeline", "run.json"}, "--timeline: the bot plays by itself"},
        {{"bot", "--aim-error", "9"}, "--aim-error: expected a number from 0"},
        {{"bot", "--levels", "0"}, "--levels: expected a whole number from 1"},
        {{"bot", "--levels", "1.5"}, "--levels: expected a whole number"},
    });
    TestWorld world;
    app::SimOptions options = QuietRun(world, "bot");
    options.timeline = "run.json";
    EXPECT_THROW(app::RunBot(options), app::UsageError);
}

TEST(BotRun, ARecordPathThatCannotBeWrittenIsRefusedBeforeTheBotPlays) {
    TestWorld world;
    app::BotOptions bot;
    bot.record = world.dataDir() / "missing" / "run.json";
    try {
        app::RunBot(QuietRun(world, "bot"), bot);
        ADD_FAILURE() << "played for a file that cannot be written";
    } catch (const app::UsageError& e) {
        EXPECT_STREQ(e.what(),
                     "--record: cannot write the recording there: the folder it would go in is missing");
    }
    EXPECT_FALSE(std::filesystem::exists(world.dataDir() / "bot")) << "no run was started";
}

} // namespace
