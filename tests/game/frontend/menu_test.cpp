// The menu's buttons: the sound and vibration switches, the settings drawer, the gallery's opening and
// closing with the chosen skin, the shop and the mode selection.
#include "game/frontend/ShopScript.h"
#include "platform/tween/Ease.h"
#include "tests/game/frontend/ScreenRig.h"

#include <gtest/gtest.h>

using namespace frontend_test;
using platform::services::AdCallKind;

namespace {

// Enters play with the default launch and a fixed frame time, so that tests can place their checks
// at exact moments of the animations.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() : rig(world) {
        world.SetFrameTime(kFrame);
        rig.EnterPlay();
    }
    // Unwrapping with value() makes a parameter name that the mixer does not know fail the test
    // instead of reading as some level.
    float Level(const char* parameter) { return rig.mixer->GetFloat(parameter).value(); }
    // Needs at least one recorded play, since back() on an empty list is undefined. The caller
    // therefore asserts the click count first.
    const platform::AudioPlay& LastPlay() { return rig.recorders.sounds().plays().back(); }

    TestWorld world;
    ScreenRig rig;
};

TEST_F(MenuTest, SoundOffPlaysNoClickAndSoundOnClicksOnceTheMixerIsBackOn) {
    // Clicks are counted from this point, so the test does not depend on what was played while
    // entering play.
    const int clicks = rig.ClickPlays();
    rig.ui->SoundOff();
    EXPECT_TRUE(rig.soundOffHover->activeSelf());
    EXPECT_EQ(Level("SoundVol"), -80);
    EXPECT_EQ(Level("MusicVol"), -80);
    EXPECT_EQ(rig.ClickPlays(), clicks);

    rig.ui->SoundOn();
    EXPECT_FALSE(rig.soundOffHover->activeSelf());
    EXPECT_EQ(Level("SoundVol"), -20);
    ASSERT_EQ(rig.ClickPlays(), clicks + 1);
    EXPECT_EQ(LastPlay().clipName, "ClickSound");
    // The recorded level shows the order of steps inside SoundOn: a click played before the mixer
    // was raised would have been recorded at the off level of -80.
    EXPECT_FLOAT_EQ(LastPlay().level, platform::AudioMixer::DecibelsToLinear(-20)) << "heard at the on level";
    EXPECT_EQ(world.ReopenStore().GetFloat("Sound", 0), -20);
}

TEST_F(MenuTest, VibrationSwitchClicksSetsItsOverlayAndStoresTheSetting) {
    rig.ui->VibrateOff();
    EXPECT_TRUE(rig.vibrateOffHover->activeSelf());
    // The default of -1 is neither setting, so a key that was never written cannot pass for a
    // stored 0.
    EXPECT_EQ(world.ReopenStore().GetInt("Vibrate", -1), 0);
    rig.ui->VibrateOn();
    EXPECT_FALSE(rig.vibrateOffHover->activeSelf());
    EXPECT_EQ(world.ReopenStore().GetInt("Vibrate", -1), 1);
    EXPECT_EQ(rig.ClickPlays(), 2);
}

TEST_F(MenuTest, SettingsDrawerBouncesOpenInATenthsAndAHalfAndSnapsShutInATenth) {
    rig.ui->SettingsBtn();
    EXPECT_EQ(rig.ClickPlays(), 1);
    EXPECT_TRUE(rig.soundSwitchEntrance->tween().IsActive()) << "the switches replay their entrance";
    EXPECT_TRUE(rig.vibrateSwitchEntrance->tween().IsActive());
    world.RunSeconds(0.15);
    // Opening takes 0.3 s, so 0.15 s is its midpoint. The usual bounce curve stands at about 0.77
    // there, and the tolerance of 0.1 allows for where the frames fall.
    const float half = rig.settingBar->localScale().x;
    EXPECT_NEAR(half, platform::tween::Evaluate(platform::tween::Ease::OutBounce, 0.5f), 0.1f);
    world.RunSeconds(0.15);
    EXPECT_EQ(rig.settingBar->localScale().x, 1);
    EXPECT_EQ(rig.settingBar->localScale().y, 1) << "only the x scale moves";

    rig.ui->SettingsBtn();
    world.RunSeconds(0.05);
    // Closing takes 0.1 s, so this is again the midpoint. The usual in-exponential curve has
    // covered about 3 percent by then, which leaves the scale near 0.97.
    EXPECT_GT(rig.settingBar->localScale().x, 0.9f) << "in-exponential: slow at first";
    world.RunSeconds(0.05);
    EXPECT_EQ(rig.settingBar->localScale().x, 0);
}

TEST_F(MenuTest, SettingsDrawerEndsWhereTheLastPressSendsIt) {
    rig.ui->SettingsBtn();
    world.RunFrames(2);
    rig.ui->SettingsBtn(); // pressed again while it opens
    // Half a second outlasts both animations, so an opening tween still running beside the closing
    // one would have had time to pull the scale back to 1.
    world.RunSeconds(0.5);
    EXPECT_EQ(rig.settingBar->localScale().x, 0);
}

TEST_F(MenuTest, OpeningTheGalleryHidesTheBannerAndClosingItAppliesTheStoredSkin) {
    // A banner may already have been asked for while entering play, so the later check compares
    // against this count and not against zero.
    const std::size_t banners = rig.AdCalls(AdCallKind::ShowBanner);
    rig.ui->OpenBallSelection(true);
    EXPECT_TRUE(rig.gallery->activeSelf());
    EXPECT_EQ(rig.Reported().back(), "Ball_Skin_Selection_Button");
    EXPECT_EQ(rig.AdCalls(AdCallKind::HideBanner), 1u);
    EXPECT_TRUE(rig.ball->BallSkin[0]->activeSelf());

    // Writing the selection directly, without a tap in the gallery, shows that closing reads the
    // stored skin and takes off the one worn before.
    rig.data->CurrentBallGetSet(6);
    rig.ui->OpenBallSelection(false);
    EXPECT_FALSE(rig.gallery->activeSelf());
    EXPECT_FALSE(rig.ball->BallSkin[0]->activeSelf());
    EXPECT_TRUE(rig.ball->BallSkin[6]->activeSelf());
    EXPECT_EQ(rig.manager->BallSkin_No, 6);
    EXPECT_EQ(rig.Reported().back(), "Ball_Skin_Selection_Back_Button");
    EXPECT_EQ(rig.AdCalls(AdCallKind::ShowBanner), banners + 1);
    EXPECT_EQ(rig.ClickPlays(), 2);
}

TEST(MenuEndlessTest, ClosingTheGalleryInTheEndlessModeDressesTheEndlessBall) {
    TestWorld world;
    // Mode 1 brings in the endless ball and its manager. With adverts removed, closing the gallery
    // must not ask for the banner that it brings back in the level mode.
    ScreenRig rig(world, Launch{.removeAds = 1, .currentBall = 2}, /*mode=*/1);
    rig.EnterPlay();
    ASSERT_TRUE(rig.endlessBall->BallSkin[2]->activeSelf()) << "the endless ball shows the stored skin";
    rig.data->CurrentBallGetSet(5);
    rig.ui->OpenBallSelection(false);
    EXPECT_FALSE(rig.endlessBall->BallSkin[2]->activeSelf());
    EXPECT_TRUE(rig.endlessBall->BallSkin[5]->activeSelf());
    EXPECT_EQ(rig.endless->BallSkin_No, 5);
    EXPECT_EQ(rig.AdCalls(AdCallKind::ShowBanner), 0u) << "adverts removed";
    EXPECT_TRUE(platform::Log::Errors().empty());
}

TEST_F(MenuTest, ShopOpensOverEverythingAndItsBackButtonReturnsTheCanvasToTheCamera) {
    // The reference is taken while the shop is still shut, because its back button is called on
    // the component directly further down.
    auto& shop = *rig.shop->GetComponent<game::ShopScript>();
    rig.ui->ShopBtn();
    EXPECT_TRUE(rig.shop->activeSelf());
    EXPECT_EQ(rig.canvas->renderMode, platform::Canvas::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(rig.Reported().back(), "Shop_Button");
    EXPECT_EQ(rig.ClickPlays(), 1);

    shop.ShopBack();
    EXPECT_FALSE(rig.shop->activeSelf());
    EXPECT_EQ(rig.canvas->renderMode, platform::Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(rig.Reported().back(), "Shop_Back_Button");
}

TEST_F(MenuTest, ModeButtonsSetTheModeLogItAndLoadTheModesScene) {
    std::vector<std::string> built;
    // The builder runs when the scene is actually built, so the list records the moment of loading
    // and not the moment of the request.
    world.engine().RegisterScene("InfiniteMode",
                                 [&built](platform::Scene&) { built.push_back("InfiniteMode"); });

    rig.ui->SelectModeInfinity();
    EXPECT_EQ(rig.data->ModeNum, 1);
    EXPECT_EQ(rig.Reported().back(), "Selected_Mode_Infinity");
    world.RunFrames(1);
    EXPECT_TRUE(built.empty());
    world.RunFrames(1);
    EXPECT_EQ(built, std::vector<std::string>{"InfiniteMode"}) << "asynchronously, one frame later";

    EXPECT_EQ(world.engine().activeSceneName(), "InfiniteMode");
    // Read through the static instance and not through the rig, as this is how code in the new
    // scene would find the manager.
    EXPECT_EQ(game::DataManager::Instance->ModeNum, 1) << "the mode survives the scene change";
    EXPECT_EQ(rig.ClickPlays(), 0) << "the mode buttons play no click";
}

TEST_F(MenuTest, TheLevelModeButtonSetsModeZero) {
    world.engine().RegisterScene("GamePlay", [](platform::Scene&) {});
    // Starts from the other mode, so that a button which sets nothing would leave 1 and fail.
    rig.data->ModeNum = 1;
    rig.ui->SelectMode2048();
    EXPECT_EQ(rig.data->ModeNum, 0);
    EXPECT_EQ(rig.Reported().back(), "Selected_Mode_2048");
    world.RunFrames(2);
    EXPECT_EQ(world.engine().activeSceneName(), "GamePlay");
}

} // namespace
