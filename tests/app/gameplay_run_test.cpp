// Whole headless runs of the level scene, as `numroll` and `numroll sim --level N` make them.
#include "app/cli/Cli.h"
#include "app/run/Simulation.h"
#include "content/Game.h"
#include "content/readers/GamePlayData.h"
#include "game/level/BallController.h"
#include "game/level/GameManager.h"
#include "platform/core/Timeline.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedFingerSource.h"
#include "tests/support/CommandLineRuns.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using testing_support::QuietRun;
using testing_support::TestWorld;

namespace {

std::filesystem::path Timelines() {
    return content::BuiltInContentDir() / "timelines";
}

TEST(LevelOption, TakesALevelRowAndRefusesOthers) {
    EXPECT_EQ(app::ParseCommandLine({"sim", "--level", "2"}).sim.level, 2);
    EXPECT_EQ(app::ParseCommandLine({"sim", "--level", "0"}).sim.level, 0);
    EXPECT_FALSE(app::ParseCommandLine({"sim"}).sim.level);
    std::vector<testing_support::Refusal> refused;
    for (const char* bad : {"-1", "1.5", "two", ""})
        refused.push_back({{"sim", "--level", bad}, "--level: expected a level row"});
    testing_support::ExpectRefused(refused);
}

// A first launch: the consent is accepted at 1.5 s, the splash loads "GamePlay" after its bar and the
// timeline taps to play at 6.5 s and presses next at 30.5 s, once the completion screen is up.
TEST(GamePlayRun, MainRunIsAFirstLaunchThatPlaysLevelOneToItsCompletionAndPressesNext) {
    TestWorld world;
    const nlohmann::json summary = app::RunSimulation(QuietRun(world), true);
    EXPECT_EQ(summary["scene"], "GamePlay");
    EXPECT_EQ(summary["errors"], 0);
    const nlohmann::json& report = summary["report"];
    EXPECT_EQ(report["launch"]["consentAsked"], true);
    EXPECT_EQ(report["launch"]["storedConsent"], 1);
    EXPECT_LT(double(report["launch"]["gamePlayLoadedAt"]), 6.5);
    // Level 1 through its finale to the completion screen...
    ASSERT_EQ(report["finales"].size(), 1u);
    const nlohmann::json& finale = report["finales"][0];
    EXPECT_EQ(finale["levelRow"], 0);
    EXPECT_EQ(finale["kind"], "glass");
    EXPECT_EQ(finale["stoppedAt"], "Wall" + std::to_string(int(finale["number"])));
    EXPECT_GT(double(finale["started"]), 20);
    EXPECT_LT(double(finale["started"]), 26);
    ASSERT_TRUE(finale["completeScreen"].is_number());
    EXPECT_LT(double(finale["completeScreen"]), 30.5);
    // ...and next: the scene reloaded on the second level, waiting for tap to play.
    EXPECT_EQ(report["sceneLoads"], 3); // the splash, level 1, level 2
    EXPECT_EQ(report["levelRow"], 1);
    EXPECT_EQ(report["storedLevelNo"], 1);
    EXPECT_EQ(report["finish"]["handedOff"], false);
    EXPECT_EQ(report["ball"]["rolling"], false);
}

TEST(GamePlayRun, StoredRowOutsideTheTableIsPlayedWrappedAndLeftInTheStore) {
    TestWorld world;
    const int levels = int(content::gameplay::LoadGamePlayData(content::BuiltInContentDir()).levels.size());
    app::SimOptions o = QuietRun(world);
    o.scene = "GamePlay";
    o.seconds = 1;
    // As an install from a build with more levels left it (the command line takes only rows there are).
    std::filesystem::create_directories(*o.dataDir);
    platform::Store(*o.dataDir).SetInt("LevelNo", 100);
    o.timeline = Timelines() / "level1.json";
    const nlohmann::json report = app::RunSimulation(o, false)["report"];
    EXPECT_EQ(report["levelRow"], 100 % levels);
    EXPECT_EQ(report["storedLevelNo"], 100);
    EXPECT_TRUE(Log::Contains("stored LevelNo 100 is outside the " + std::to_string(levels) + " levels"));
}

// The curved level, frame by frame: the ball stays within the straight clamp until it has passed the
// first curve volume, then follows the shifted track beyond it.
TEST(GamePlayRun, CurvedLevelBallLeavesTheStraightClampOnlyAfterTheCurveVolume) {
    TestWorld world;
    content::RunSettings settings = testing_support::ShippedSettings(world);
    settings.levelNo = 1;
    ActionRegistry actions;
    app::AddEngineActions(actions, InputSystem::Get().AddSource<ScriptedFingerSource>());
    content::AddTimelineActions(actions);
    Timeline timeline = Timeline::Load(Timelines() / "level2.json", actions);
    content::InstallGame(world.engine(), settings);
    world.engine().LoadScene("GamePlay");

    float widestBeforeCurve = 0, widestAfter = 0;
    bool curved = false;
    double curvedAt = -1;
    std::size_t errorsAtFinish = 0;
    for (int frame = 0; frame < 22 * 60; ++frame) {
        timeline.RunDue(world.engine().unscaledTime());
        world.RunFrames(1);
        const auto* manager = game::GameManager::Instance.get();
        if (!manager || !manager->Player->activeSelf()) continue;
        const auto& ball = *manager->Player->GetComponent<game::BallController>();
        if (ball.finishTime()) errorsAtFinish = std::max(errorsAtFinish, Log::Errors().size());
        const float x = std::abs(manager->Player->transform().position().x);
        if (!curved && ball.isCurvedMission) {
            curved = true;
            curvedAt = manager->Player->transform().position().z;
        }
        (curved ? widestAfter : widestBeforeCurve) = std::max(curved ? widestAfter : widestBeforeCurve, x);
    }
    ASSERT_TRUE(curved);
    EXPECT_NEAR(curvedAt, 30, 1); // the volume at the start of the first curved section
    EXPECT_LE(widestBeforeCurve, 2.0f);
    EXPECT_GT(widestAfter, 3.5f);
    const auto* ball = game::GameManager::Instance->Player->GetComponent<game::BallController>();
    EXPECT_TRUE(ball->finishTime().has_value());
    EXPECT_NEAR(game::GameManager::Instance->Player->transform().position().x, 4, 1e-3);
    EXPECT_EQ(errorsAtFinish, 0u); // the run up to the end point; the finale's own sequence follows
}

} // namespace
