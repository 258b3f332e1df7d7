// A first launch that plays every shipped level in turn, as `numroll sim --timeline
// content/data/timelines/every_level.json` does: consent, then each level from tap to play with a
// scripted finger through its finale to the completion screen, and next.
#include "app/run/Simulation.h"
#include "content/Game.h"
#include "content/readers/GamePlayData.h"
#include "platform/core/JsonData.h"
#include "platform/store/Store.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(EveryLevelRun, PlaysEachShippedLevelToItsCompletionScreenAndAdvancesTheStoredLevel) {
    testing_support::TestWorld world;
    const auto levels = content::gameplay::LoadGamePlayData(content::BuiltInContentDir()).levels;
    const std::filesystem::path timeline = content::BuiltInContentDir() / "timelines" / "every_level.json";
    const platform::JsonNode events = platform::LoadJsonFile(timeline)["events"];
    app::SimOptions options;
    options.dataDir = world.dataDir() / "fresh";
    options.timeline = timeline;
    options.seconds = events.at(events.size() - 1)["t"].AsNumber() + 1; // the last next has reloaded
    options.echoLog = false;
    const nlohmann::json summary = app::RunSimulation(options, false);
    const nlohmann::json& report = summary["report"];

    EXPECT_EQ(summary["errors"], 0);
    EXPECT_EQ(report["failures"], nlohmann::json::array());
    const nlohmann::json& finales = report["finales"];
    ASSERT_EQ(finales.size(), levels.size());
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const nlohmann::json& f = finales[k];
        SCOPED_TRACE(levels[k].file);
        // Each completion stored the next level row and the next level number.
        EXPECT_EQ(f["levelRow"], k);
        EXPECT_EQ(f["level"], k + 1);
        const bool tiles = levels[k].finale == content::gameplay::Finale::Tiles;
        EXPECT_EQ(f["kind"], tiles ? "tiles" : "glass");
        EXPECT_EQ(f["stoppedAt"], (tiles ? "Tile" : "Wall") + std::to_string(int(f["number"])));
        ASSERT_TRUE(f["completeScreen"].is_number());
        EXPECT_GT(double(f["completeScreen"]), double(f["started"]));
        if (k > 0) {
            EXPECT_GT(double(f["started"]), double(finales[k - 1]["completeScreen"]));
        }
    }
    // After the last level the list starts again from the first; the level number goes on.
    EXPECT_EQ(report["storedLevelNo"], 0);
    EXPECT_EQ(report["levelRow"], 0);
    platform::Store stored(*options.dataDir);
    EXPECT_EQ(stored.GetInt("LevelNo", -1), 0);
    EXPECT_EQ(stored.GetInt("CurrentLevelNo", -1), int(levels.size()) + 1);
}

} // namespace
