// The screen flow from the scene start: entering play by itself, tap to play, the gallery's one-time
// opening on level 4, the first-frame settings and the repeating clean-up.
#include "tests/game/frontend/ScreenRig.h"

#include <gtest/gtest.h>

using namespace frontend_test;
using platform::services::AdCallKind;

namespace {

// Holds only a world. The rig is left to the tests because they differ in stored values and mode,
// and several need a fresh world for each case.
class ScreenFlowTest : public ::testing::Test {
protected:
    ScreenFlowTest() { world.SetFrameTime(kFrame); }
    TestWorld world;
};

TEST_F(ScreenFlowTest, EntersPlayByItselfOneTenthOfASecondAfterTheFirstFrame) {
    // The two numbers differ on purpose: 7 is the level shown in the text, while 1 is the index of
    // the row in _Levels that gets switched on.
    ScreenRig rig(world, Launch{.currentLevelNo = 7, .levelNo = 1});
    world.RunFrames(1);
    // The delay is measured from the end of the first frame, because the handler that starts it
    // runs in that frame.
    const double firstFrame = world.engine().time();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.player->activeSelf(); })); // the level is loaded
    const double entered = world.engine().time() - firstFrame;
    EXPECT_GE(entered, 0.1);
    // The delay can end only on a frame, so play may start up to one frame late but never early.
    EXPECT_LT(entered, 0.1 + kFrame);
    EXPECT_TRUE(rig.hud->activeSelf());

    EXPECT_TRUE(rig.manager->_Levels[1].LevelParent->activeSelf()) << "the stored level row";
    EXPECT_FALSE(rig.manager->_Levels[0].LevelParent->activeSelf());
    EXPECT_TRUE(rig.player->activeSelf());
    EXPECT_FALSE(rig.ball->IsStartGame) << "the ball waits for the tap";
    EXPECT_EQ(rig.levelText->text, "LEVEL 7");
    EXPECT_FALSE(rig.endlessBall->gameObject().activeSelf());
    for (auto& e : platform::Log::Errors())
        ADD_FAILURE() << e;
}

TEST_F(ScreenFlowTest, EndlessModeSetsTheEndlessRunUpAndShowsTheStoredBestResult) {
    ScreenRig rig(world, Launch{.currentBall = 4, .highScore = "1024 A"}, /*mode=*/1);
    rig.EnterPlay();
    EXPECT_TRUE(rig.hud->activeSelf());
    EXPECT_TRUE(rig.startPatch->activeSelf());
    EXPECT_TRUE(rig.endlessBall->gameObject().activeSelf());
    EXPECT_EQ(rig.endless->BallSkin_No, 4);
    EXPECT_EQ(rig.highScoreText->text, "1024 A");
    EXPECT_FALSE(rig.player->activeSelf()) << "the level-mode objects are left alone";
    EXPECT_EQ(rig.levelText->text, "");
    EXPECT_TRUE(platform::Log::Errors().empty());
}

TEST_F(ScreenFlowTest, AnUnknownModeOnlyShowsThePlayScreen) {
    // Mode 2 is neither the level mode nor the endless one, so the play screen opens and neither
    // mode's ball or player is set up.
    ScreenRig rig(world, {}, /*mode=*/2);
    rig.EnterPlay();
    EXPECT_TRUE(rig.hud->activeSelf());
    EXPECT_FALSE(rig.player->activeSelf());
    EXPECT_FALSE(rig.endlessBall->gameObject().activeSelf());
}

TEST_F(ScreenFlowTest, FirstFrameKeepsTheScreenOnRestoresTimeAndVolumeAndAsksForTheBanner) {
    for (const int removeAds : {0, 1}) {
        SCOPED_TRACE(removeAds);
        TestWorld fresh;
        ScreenRig rig(fresh, Launch{.removeAds = removeAds});
        // Time scale and volume are first moved away from 1, otherwise the checks below would pass
        // even if the first frame restored nothing.
        fresh.engine().SetTimeScale(0.25f);
        platform::AudioListener::SetVolume(0.3f);
        fresh.RunFrames(1);
        // Checking the front of the list also fixes the order: the sleep setting must be the first
        // call made to the device.
        EXPECT_EQ(fresh.device().calls().front(), (platform::HeadlessDevice::Call{"SetSleepTimeout", "-1"}));
        EXPECT_EQ(fresh.engine().timeScale(), 1.0f);
        EXPECT_EQ(platform::AudioListener::volume(), 1.0f);
        EXPECT_TRUE(platform::Log::Contains("ModeNum 0"));
        fresh.RunFrames(5); // the banner shows once the advert SDK is up
        EXPECT_EQ(rig.AdCalls(AdCallKind::ShowBanner), removeAds ? 0u : 1u);
        EXPECT_TRUE(platform::Log::Errors().empty());
    }
}

TEST_F(ScreenFlowTest, CleansUpEveryThirtySecondsFromTheFirstFrame) {
    ScreenRig rig(world);
    // A frame of 1/16 s is exact in binary, so the times add up without rounding: 29.5 s is 472
    // frames and 30 s is 480. A decimal frame time could push the clean-up one frame past the
    // check.
    world.SetFrameTime(1.0 / 16);
    world.RunFrames(1);
    world.RunSeconds(29.5);
    EXPECT_EQ(world.device().Count("UnloadUnusedAssets"), 0);
    world.RunSeconds(0.5);
    EXPECT_EQ(world.device().Count("UnloadUnusedAssets"), 1);
    EXPECT_EQ(world.device().Count("CollectGarbage"), 1);
    world.RunSeconds(30);
    EXPECT_EQ(world.device().Count("UnloadUnusedAssets"), 2);
}

// One row for each mode: the mode to launch in and the analytics event that the tap must log last.
// The level mode's event carries the level number, here 3.
struct TapCase {
    int mode;
    const char* startEvent;
};

TEST_F(ScreenFlowTest, TapToPlaySlidesTheGalleryButtonAwayStartsTheBallAndLogsTheStart) {
    for (const TapCase& c : {TapCase{0, "Mode_2048_Start_Level_3"}, TapCase{1, "Mode_Infinity_Start"}}) {
        SCOPED_TRACE(c.mode);
        TestWorld fresh;
        fresh.SetFrameTime(kFrame);
        ScreenRig rig(fresh, Launch{.currentLevelNo = 3}, c.mode);
        // The button is parked away from the slide's start, so finding it at 0 right after the tap
        // proves that the slide placed it there at once.
        rig.galleryButton->GetComponent<platform::RectTransform>()->anchoredPosition.x = -200;
        rig.EnterPlay();

        rig.ui->TaptoPlayBtn();
        EXPECT_FALSE(rig.tapToPlay->activeSelf());
        EXPECT_EQ(rig.galleryButtonSlide->StartX, 0);
        EXPECT_EQ(rig.galleryButtonSlide->EndX, 500);
        auto& slide = *rig.galleryButton->GetComponent<platform::RectTransform>();
        EXPECT_EQ(slide.anchoredPosition.x, 0) << "the slide starts from x = 0";
        // The mode decides which ball must start. The next line checks the opposite ball, so
        // starting both would fail.
        EXPECT_EQ(c.mode == 0 ? rig.ball->IsStartGame : rig.endlessBall->IsStartGame, true);
        EXPECT_FALSE(c.mode == 0 ? rig.endlessBall->IsStartGame : rig.ball->IsStartGame);
        EXPECT_EQ(rig.Reported().back(), c.startEvent);

        // This stops one frame short of half a second, where the button must still be on and
        // already moving. The single frame after it reaches the switch-off.
        fresh.RunSeconds(0.5 - kFrame);
        EXPECT_TRUE(rig.galleryButton->activeSelf());
        EXPECT_GT(slide.anchoredPosition.x, 0);
        fresh.RunFrames(1);
        EXPECT_FALSE(rig.galleryButton->activeSelf()) << "off 0.5 s after the tap";
        fresh.RunSeconds(1);
        EXPECT_EQ(slide.anchoredPosition.x, 500) << "the slide goes on while the button is off";
        for (auto& e : platform::Log::Errors())
            ADD_FAILURE() << e;
    }
}

TEST_F(ScreenFlowTest, GalleryOpensByItselfOnLevelFourOnceOverTheLifeOfTheStore) {
    // The only value carried from the first launch to the second. The 0 stays if the flag was
    // never saved, and the check after the block then fails.
    int storedFlag = 0;
    {
        // The inner block ends the first launch completely before the next world is built, as
        // quitting and starting the game again would.
        TestWorld first;
        first.SetFrameTime(kFrame);
        ScreenRig rig(first, Launch{.currentLevelNo = 4});
        rig.EnterPlay();
        EXPECT_FALSE(rig.gallery->activeSelf()) << "0.1 s after entering play, not at once";
        first.RunSeconds(0.1);
        EXPECT_TRUE(rig.gallery->activeSelf());
        EXPECT_EQ(rig.Reported().back(), "Ball_Skin_Selection_Button");
        // Saved at once: a new launch reads it from the file.
        storedFlag = first.ReopenStore().GetInt("BallSelectionOnOneTime", 0);
    }
    EXPECT_EQ(storedFlag, 1);

    TestWorld later;
    ScreenRig rig(later, Launch{.currentLevelNo = 4, .ballSelectionOnOneTime = storedFlag});
    // One second is well past the 0.1 s before play and the further 0.1 s after which the gallery
    // would open, so a late opening would be seen.
    later.RunSeconds(1);
    EXPECT_TRUE(rig.hud->activeSelf());
    EXPECT_FALSE(rig.gallery->activeSelf());
}

TEST_F(ScreenFlowTest, GalleryStaysShutOnOtherLevels) {
    for (const int level : {3, 5}) {
        TestWorld fresh;
        ScreenRig rig(fresh, Launch{.currentLevelNo = level});
        fresh.RunSeconds(1);
        EXPECT_FALSE(rig.gallery->activeSelf()) << level;
        // The flag must stay unset too. If another level set it, the gallery would no longer open
        // by itself on level 4.
        EXPECT_EQ(fresh.store().GetInt("BallSelectionOnOneTime", 0), 0);
    }
}

TEST_F(ScreenFlowTest, AMissingSceneReferenceStopsTheHandlerWithOneErrorLine) {
    ScreenRig rig(world);
    // The reference is cleared after the scene is built but before any frame runs, so the handler
    // meets it halfway through: the play screen and the player are already on when it stops.
    rig.ui->LevelText = nullptr;
    rig.EnterPlay();
    EXPECT_TRUE(rig.hud->activeSelf()) << "steps already done stay done";
    EXPECT_TRUE(rig.player->activeSelf());
    // Exactly one error is expected, and the index below is read only because this assertion has
    // passed. The line must name the handler that stopped.
    ASSERT_EQ(platform::Log::Errors().size(), 1u);
    EXPECT_NE(platform::Log::Errors()[0].find("MenuPlayBtn"), std::string::npos);
}

} // namespace
