// The completion screen and what follows it: telemetry and the interstitial rule, the reached ball, the
// skin relock, the level counters with the wrap of the level list, and the buttons of the screen.
#include "tests/game/frontend/ScreenRig.h"

#include <gtest/gtest.h>

#include <climits>

using namespace frontend_test;
using platform::services::AdCallKind;

namespace {

// A level-mode scene in play, with its adverts loaded.
struct CompletionScene {
    // The rig keeps a reference to the world, so the world has to be declared first: it is then
    // built before the rig and destroyed after it.
    TestWorld world;
    ScreenRig rig;

    explicit CompletionScene(const Launch& launch = {}) : rig(world, launch) {
        // Registers an empty builder under the active scene's own name, so a reload can run and be
        // counted without building the whole level again.
        world.engine().RegisterScene(world.engine().activeSceneName(), [](platform::Scene&) {});
        rig.EnterPlay();
        world.RunFrames(5);
    }
    // Runs the action once and returns only the events it added. The report list keeps growing
    // from the scene start, so the entries present before the action are cut off.
    std::vector<std::string> ReportedDuring(const std::function<void()>& action) {
        const std::size_t before = rig.Reported().size();
        action();
        const std::vector<std::string> all = rig.Reported();
        return {all.begin() + std::ptrdiff_t(before), all.end()};
    }
};

struct InterstitialCase {
    int level;
    int removeAds;
    bool shows;
};

TEST(CompletionTest, LogsTheCompletionThenShowsAnInterstitialFromLevelTwoUnlessAdsAreRemoved) {
    // Levels 1 and 2 stand on either side of the threshold, and the two cases with removeAds show
    // that it overrides a level that would qualify.
    const InterstitialCase cases[] = {
        {1, 0, false}, {2, 0, true}, {5, 0, true}, {2, 1, false}, {7, 1, false}};
    for (const InterstitialCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " removeAds " + std::to_string(c.removeAds));
        CompletionScene scene(Launch{.currentLevelNo = c.level, .removeAds = c.removeAds});
        const std::size_t customBefore = scene.rig.CustomEvents().size();

        const auto reported = scene.ReportedDuring([&] { scene.rig.ui->ShowCompleteScreen(); });
        const std::string done = "Mode_2048_Complete_Level_" + std::to_string(c.level);
        const std::string advert = "Complete_Level_" + std::to_string(c.level) + "_Interstitial_Ad";
        // Comparing the whole list also fixes the order: the completion is reported before the
        // advert.
        const std::vector<std::string> expected =
            c.shows ? std::vector<std::string>{done, advert} : std::vector<std::string>{done};
        EXPECT_EQ(reported, expected);
        const auto custom = scene.rig.CustomEvents();
        // Only the advert event also goes out as a custom event; the completion adds none there,
        // so level 1 leaves the count unchanged.
        EXPECT_EQ(custom.size() - customBefore, c.shows ? 1u : 0u);
        if (c.shows) {
            EXPECT_EQ(custom.back(), advert);
        }
        EXPECT_EQ(scene.rig.AdCalls(AdCallKind::ShowInterstitial), c.shows ? 1u : 0u);
        EXPECT_EQ(scene.rig.AdCalls(AdCallKind::ShowBanner), c.removeAds ? 0u : 1u)
            << "RemoveAds also suppresses the banner of the scene start";
        EXPECT_TRUE(platform::Log::Errors().empty());
    }
}

TEST(CompletionTest, ShowsTheCompletionScreenWithTheLevelPictureAndResetsTheFailureCounter) {
    CompletionScene scene(Launch{.levelNo = 1});
    ScreenRig& rig = scene.rig;
    // The counter and the main menu are put into the state that the completion has to undo;
    // otherwise their checks would pass without anything happening.
    rig.data->FailAdsCounter = 1;
    rig.mainMenu->SetActive(true);
    rig.ui->ShowCompleteScreen();
    EXPECT_EQ(rig.data->FailAdsCounter, 0);
    EXPECT_FALSE(rig.mainMenu->activeSelf());
    EXPECT_FALSE(rig.hud->activeSelf());
    EXPECT_TRUE(rig.complete->activeSelf());
    EXPECT_TRUE(rig.completeParticle->activeSelf());
    // LevelNo counts rows from zero, so row 1 shows the picture of the second level.
    EXPECT_EQ(rig.complete->GetComponent<platform::Image>()->sprite, "complete_level2");
}

TEST(CompletionTest, DrawsTheReachedBallWithItsColourAndNumberAndTheRainbowForTheLast) {
    for (const int index : {0, 3, 9, 10}) {
        SCOPED_TRACE(index);
        CompletionScene scene;
        ScreenRig& rig = scene.rig;
        // The index is set directly, which reaches any ball without playing up to it.
        rig.number->BallIndex = index;
        // Taken before the screen is shown, since the last ball replaces the sprite. The final
        // check of this test makes sure that the two sprites differ, without which the comparison
        // would prove nothing.
        const std::string laidOut = rig.comBall->sprite;
        rig.ui->ShowCompleteScreen();
        const platform::Color expected = testing_support::ShippedGamePlayData().balls.at(index).color;
        for (const auto& [shown, wanted] : {std::pair{rig.comBall->color.r, expected.r},
                                            {rig.comBall->color.g, expected.g},
                                            {rig.comBall->color.b, expected.b},
                                            {rig.comBall->color.a, expected.a}})
            EXPECT_NEAR(shown, wanted, 0.5f / 255); // as a colour of 8-bit channels
        // The number doubles with each index: 2 << 0 is 2, 2 << 3 is 16, 2 << 9 is 1024 and 2 <<
        // 10 is 2048.
        EXPECT_EQ(rig.comBallNumber->text, std::to_string(2 << index));
        EXPECT_EQ(rig.comBall->sprite, index == 10 ? rig.ui->ComballLastBallRainBowSprite : laidOut);
        EXPECT_NE(laidOut, rig.ui->ComballLastBallRainBowSprite);
    }
}

// Skins 3 and 8 are unlocked and skin 3 is the selected one. After a completion both are locked
// again and the selection falls back to skin 0, which stays usable; with all skins unlocked
// nothing changes.
TEST(CompletionTest, RelocksAdvertSkinsAndSelectsSkinZeroUnlessAllAreUnlocked) {
    for (const int unlockAll : {0, 1}) {
        SCOPED_TRACE(unlockAll);
        CompletionScene scene(Launch{.unlockAllBall = unlockAll, .currentBall = 3});
        ScreenRig& rig = scene.rig;
        for (const int skin : {3, 8})
            rig.data->SetBallPref(skin, 1);
        rig.ui->ShowCompleteScreen();
        // Read from a reopened store, so the relock must have been saved and not merely set.
        platform::Store& stored = scene.world.ReopenStore();
        EXPECT_EQ(stored.GetInt("Ball0", -1), 1) << "skin 0 is never locked";
        for (const int skin : {3, 8})
            EXPECT_EQ(stored.GetInt("Ball" + std::to_string(skin), -1), unlockAll ? 1 : 0) << skin;
        EXPECT_EQ(stored.GetInt("CurrentBall", -1), unlockAll ? 3 : 0);
    }
}

// One start state and the row expected at the end of the test. In the restart test that is the row
// after completion and restart together, so it equals the starting row.
struct CounterCase {
    int levelNo;
    int currentLevelNo;
    int nextLevelNo;
};

TEST(CompletionTest, StoresTheNextLevelNumberAndWrapsTheRowAtTheEndOfTheList) {
    // The rig has three levels, so row 2 is the last and is followed by row 0. The level number
    // goes on regardless, as in row 2 with level 5, which leads to row 0 with level 6; the two
    // counters must not be derived from each other.
    const CounterCase cases[] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 0}, {2, 5, 0}, {0, 6, 1}};
    for (const CounterCase& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.levelNo) + " level " + std::to_string(c.currentLevelNo));
        CompletionScene scene(Launch{.currentLevelNo = c.currentLevelNo, .levelNo = c.levelNo});
        scene.rig.ui->ShowCompleteScreen();
        platform::Store& stored = scene.world.ReopenStore();
        EXPECT_EQ(stored.GetInt("LevelNo", -1), c.nextLevelNo);
        EXPECT_EQ(stored.GetInt("CurrentLevelNo", -1), c.currentLevelNo + 1) << "the number never wraps";
    }
}

TEST(CompletionTest, AtTheTopOfItsRangeTheLevelNumberStaysThere) {
    // One more than INT_MAX would overflow, so the completion has to leave the number as it is.
    CompletionScene scene(Launch{.currentLevelNo = INT_MAX, .levelNo = 0});
    scene.rig.ui->ShowCompleteScreen();
    EXPECT_EQ(scene.world.ReopenStore().GetInt("CurrentLevelNo", -1), INT_MAX);
}

// The completion has already moved both counters on, so restarting must step them back. Row 1 with
// level 5 goes to 2 and 6 and returns; row 2 with level 3 wraps to row 0 with level 4, and the
// step back has to wrap to row 2.
TEST(CompletionTest, RestartFromTheCompletionScreenUndoesBothCountersAndReplaysTheLevel) {
    const CounterCase cases[] = {{0, 1, 0}, {1, 5, 1}, {2, 3, 2}};
    for (const CounterCase& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.levelNo));
        CompletionScene scene(Launch{.currentLevelNo = c.currentLevelNo, .levelNo = c.levelNo});
        ScreenRig& rig = scene.rig;
        rig.ui->ShowCompleteScreen();
        rig.ui->CompleteRestartBtn();
        EXPECT_EQ(rig.data->LevelNoGetSet(), c.nextLevelNo);
        EXPECT_EQ(rig.data->CurrentLevelNoGetSet(), c.currentLevelNo);
        EXPECT_EQ(rig.ClickPlays(), 1);
        // The result is ignored because the case with level 1 has no advert to close.
        rig.recorders.ads().Close(); // the completion's interstitial, where one shows
        // Counted after the button was pressed: the load is only requested there and takes place
        // in the frames that follow.
        const int loads = scene.world.engine().sceneLoadCount();
        scene.world.RunFrames(2);
        EXPECT_EQ(scene.world.engine().sceneLoadCount(), loads + 1) << "the scene reloads";
    }
}

// Pressed without a completion before it, so the step back is seen alone: row 0 becomes row 2, the
// last of three, and level 9 becomes 8.
TEST(CompletionTest, RestartOnTheFirstRowStepsBackToTheLastRow) {
    CompletionScene scene(Launch{.currentLevelNo = 9, .levelNo = 0});
    scene.rig.ui->CompleteRestartBtn();
    EXPECT_EQ(scene.rig.data->LevelNoGetSet(), ScreenRig::kLevels - 1);
    EXPECT_EQ(scene.rig.data->CurrentLevelNoGetSet(), 8);
}

TEST(CompletionTest, NextLogsAndReloadsWhileRestartDuringPlayKeepsTheCounters) {
    CompletionScene scene(Launch{.currentLevelNo = 2, .levelNo = 1});
    ScreenRig& rig = scene.rig;
    // A restart during play must not step back, since no completion has advanced the counters, and
    // it reports nothing.
    EXPECT_EQ(scene.ReportedDuring([&] { rig.ui->GamePlayRestart(); }), std::vector<std::string>{});
    EXPECT_EQ(rig.data->LevelNoGetSet(), 1);
    EXPECT_EQ(rig.data->CurrentLevelNoGetSet(), 2);
    rig.ui->ShowCompleteScreen();
    EXPECT_EQ(scene.ReportedDuring([&] { rig.ui->NextBtn(); }),
              std::vector<std::string>{"Game_Complete_Next"});
    // One click sound for the restart during play and one for the next button.
    EXPECT_EQ(rig.ClickPlays(), 2);
    rig.recorders.ads().Close(); // the completion's interstitial
    const int loads = scene.world.engine().sceneLoadCount();
    scene.world.RunFrames(1);
    EXPECT_EQ(scene.world.engine().sceneLoadCount(), loads) << "asynchronously: one frame later";
    scene.world.RunFrames(1);
    EXPECT_EQ(scene.world.engine().sceneLoadCount(), loads + 1);
    // Instance still points at the manager made before the load, so its unsaved fields remain
    // available to the next scene.
    EXPECT_EQ(game::DataManager::Instance.get(), rig.data) << "the data manager survives the reload";
}

TEST(CompletionTest, HomeShowsTheMainMenuWithoutReloadOrTelemetry) {
    CompletionScene scene;
    ScreenRig& rig = scene.rig;
    rig.ui->ShowCompleteScreen();
    // Taken after the completion screen, so only a load caused by the home button could change it.
    const int loads = scene.world.engine().sceneLoadCount();
    EXPECT_EQ(scene.ReportedDuring([&] { rig.ui->CompleteHomeBtn(); }), std::vector<std::string>{});
    EXPECT_TRUE(rig.mainMenu->activeSelf());
    EXPECT_FALSE(rig.hud->activeSelf());
    EXPECT_FALSE(rig.complete->activeSelf());
    // Three frames are more than the two in which the other buttons' reload takes place, so a
    // delayed load would show in the count.
    scene.world.RunFrames(3);
    EXPECT_EQ(scene.world.engine().sceneLoadCount(), loads);
}

} // namespace
