// The UI of the "GamePlay" scene as the builder lays it out: every screen-flow reference set, every
// button bound and reachable by its name, and the flows a player goes through by pressing them.
#include "content/Game.h"
#include "content/gameplay/UiBuild.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/frontend/BallSkinSelection.h"
#include "game/frontend/UIManager.h"
#include "game/level/BallController.h"
#include "game/level/GameManager.h"
#include "platform/camera/GameScreen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace platform;
using namespace content;
using namespace content::gameplay;
using testing_support::TestWorld;

namespace {

// Each test calls Start first, as the world is empty and ui is null until then. Tests drive the
// game by button names and let time pass with RunSeconds or RunFrames.
class GamePlayUiTest : public ::testing::Test {
protected:
    // "GamePlay" started directly, as `numroll sim --scene GamePlay` does, after a 0.2 s of play.
    void Start(const std::function<void(Store&)>& stored = {}) {
        // The stored values go in before the game is installed, so that they are already there
        // when the start reads them.
        if (stored) stored(world.store());
        testing_support::InstallShippedGame(world);
        world.engine().LoadScene("GamePlay");
        world.RunSeconds(0.2);
        ASSERT_TRUE(game::UIManager::Instance);
        ui = game::UIManager::Instance.get();
    }
    bool Click(const std::string& name) { return UiSystem::Get().Click(name); }
    // False means either that there is no such object or that it, or one of its parents, is
    // switched off. A screen that is off thus makes its buttons inactive too.
    bool Active(const char* name) {
        GameObject* o = world.engine().Find(name);
        return o && o->activeInHierarchy();
    }

    TestWorld world;
    // Points into the scene loaded by Start and is not renewed. Once a test has reloaded the scene
    // it must go through UIManager::Instance instead.
    game::UIManager* ui = nullptr;
};

TEST_F(GamePlayUiTest, EveryReferenceOfTheScreenFlowIsSet) {
    Start();
    const game::UIManager& u = *ui;
    // Pairing each reference with its name lets a failure say which one is empty, and a plain
    // check in the loop reports all the empty ones in a single run.
    const std::vector<std::pair<const char*, bool>> refs = {
        {"GameMangerScript", bool(u.GameMangerScript)},
        {"PlayerController", bool(u.PlayerController)},
        {"MainMenuScreen", bool(u.MainMenuScreen)},
        {"BallSelectionScreen", bool(u.BallSelectionScreen)},
        {"ShopScreen", bool(u.ShopScreen)},
        {"GamePlayScreen", bool(u.GamePlayScreen)},
        {"GameCompleteScreen", bool(u.GameCompleteScreen)},
        {"BallSelectBtn", bool(u.BallSelectBtn)},
        {"TapPlayBtn", bool(u.TapPlayBtn)},
        {"magnetFiller", bool(u.magnetFiller)},
        {"magnetBar", bool(u.magnetBar)},
        {"SettingBar", bool(u.SettingBar)},
        {"SoundOffHover", bool(u.SoundOffHover)},
        {"VibrateOffHover", bool(u.VibrateOffHover)},
        {"LevelText", bool(u.LevelText)},
        {"ComBall", bool(u.ComBall)},
        {"ComBallNumberText", bool(u.ComBallNumberText)},
        {"CompleteParticle", bool(u.CompleteParticle)},
        {"_canvas", bool(u._canvas)},
    };
    for (const auto& [name, set] : refs)
        EXPECT_TRUE(set) << name;
    // One colour for each of the numbers checked next, 2 to 2048: the two lists are read side by
    // side, so their lengths have to match.
    EXPECT_EQ(u.ComBallColors.size(), 11u);
    EXPECT_EQ(u.ComBallNumber, (std::vector<std::int32_t>{2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048}));
    EXPECT_EQ(u.GameCompleteScreen->GetComponent<Image>() != nullptr, true);
    EXPECT_EQ(u._canvas->renderMode, Canvas::RenderMode::ScreenSpaceCamera);
    // A canvas in camera mode is drawn through its world camera, so the mode is of use only with
    // this reference set.
    EXPECT_TRUE(u._canvas->worldCamera);
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(GamePlayUiTest, StartsInPlayWithTheLevelLabelAndTapToPlaySetsTheBallRolling) {
    Start();
    EXPECT_TRUE(Active("GamePlayScreen"));
    // The stored row is 0 here, and the label shows the row plus one.
    EXPECT_EQ(ui->LevelText->text, "LEVEL 1");
    EXPECT_FALSE(Active("MainMenuScreen"));
    EXPECT_FALSE(Active("GameCompleteScreen"));
    ASSERT_TRUE(Click(kTapToPlayButton));
    EXPECT_TRUE(ui->PlayerController->IsStartGame);
    EXPECT_FALSE(Click(kTapToPlayButton)) << "gone once tapped";
    // The gallery button slides away before it is switched off, so it is checked only after 0.6 s,
    // while the tap button is gone at once.
    world.RunSeconds(0.6);
    EXPECT_FALSE(Active(kGalleryButton));
    const float z = ui->PlayerController->transform().position().z;
    world.RunSeconds(1);
    // A lower bound is enough to show that the ball rolls; the scene tests check its speed more
    // closely.
    EXPECT_GT(ui->PlayerController->transform().position().z, z + 4);
    EXPECT_TRUE(Log::Errors().empty());
}

// The tap slides the gallery button away before it is switched off: it has left the screen by then, and
// on its way it crosses none of the HUD's other buttons.
TEST_F(GamePlayUiTest, TheGalleryButtonSlidesOffTheScreenBeforeItGoes) {
    Start();
    // The object is looked up once and kept, because the loop below has to read its state up to
    // and after the moment it is switched off.
    GameObject& gallery = *world.engine().Find(kGalleryButton);
    const auto placeOf = [&](const char* name) { return PlaceOnScreen(*world.engine().Find(name))->rect; };
    // The other buttons are measured once, before the tap, and stand for fixed places during the
    // slide.
    std::vector<ScreenRect> others;
    for (const char* name : {kSettingsButton, kShopButton, kRestartButton})
        others.push_back(placeOf(name));
    ASSERT_TRUE(Click(kTapToPlayButton));
    ScreenRect last = placeOf(kGalleryButton);
    // Measures first and runs a frame afterwards. When the loop ends, last is therefore the place
    // the button had in the final frame in which it was still on.
    while (gallery.activeSelf()) {
        last = placeOf(kGalleryButton);
        // Two rectangles are apart if, on x or on y, one ends before the other begins. Edges that
        // just touch count as apart.
        for (const ScreenRect& other : others)
            EXPECT_TRUE(last.max.x <= other.min.x || other.max.x <= last.min.x || last.max.y <= other.min.y ||
                        other.max.y <= last.min.y)
                << "the sliding gallery button crosses another button at x " << last.min.x;
        world.RunFrames(1);
    }
    // The button leaves to the right: its left edge has to be at or past the screen's width, so no
    // part of it is visible when it is switched off.
    EXPECT_GE(last.min.x, ScreenShape::kDefaultSize.x) << "it was still on the screen when it went";
}

TEST_F(GamePlayUiTest, TheHudsButtonsLieAboveTapToPlay) {
    Start();
    for (const char* name : {kGalleryButton, kSettingsButton, kShopButton, kRestartButton, kMenuButton}) {
        // The hit test is asked at the middle of each button and must answer with that button. If
        // tap to play lay above it, a press meant for the shop or the menu would start the run.
        const Vec2 centre = PlaceOnScreen(*world.engine().Find(name))->rect.center();
        const Button* hit = UiSystem::Get().HitTest(centre);
        ASSERT_NE(hit, nullptr) << name;
        EXPECT_EQ(hit->gameObject().name, name);
    }
    // This point is clear of the five buttons, so the press falls through to tap to play, which
    // lies behind them.
    const Button* elsewhere = UiSystem::Get().HitTest({540, 500});
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_EQ(elsewhere->gameObject().name, kTapToPlayButton);
}

// The readouts along the top edge (the level, the coins, the magnet's time) and the HUD's buttons each
// have a place of their own: none covers another, on the default screen and on a tall phone's.
TEST_F(GamePlayUiTest, TheHudsReadoutsAndButtonsDoNotOverlap) {
    Start();
    // The magnet's bar starts switched off, but it has to have room for when it appears, so it is
    // shown before measuring.
    ui->magnetBar->SetActive(true);
    const std::vector<const char*> names = {"ScorePlate",    "CoinPlate", "MagnetBar",    kGalleryButton,
                                            kSettingsButton, kShopButton, kRestartButton, kMenuButton};
    for (const ScreenShape& shape : {ScreenShape{}, ScreenShape{{1080, 2337}, {0, 0, 100, 130}}}) {
        // No frame is run after the change of shape: the places measured below must follow from
        // the shape that is set at that moment.
        world.engine().System<GameScreen>().shape = shape;
        // b starts after a, so a pair is compared once and nothing is compared with itself. Eight
        // names make 28 pairs on each screen.
        for (std::size_t a = 0; a < names.size(); ++a)
            for (std::size_t b = a + 1; b < names.size(); ++b) {
                const ScreenRect ra = PlaceOnScreen(*world.engine().Find(names[a]))->rect;
                const ScreenRect rb = PlaceOnScreen(*world.engine().Find(names[b]))->rect;
                const bool apart = ra.max.x <= rb.min.x || rb.max.x <= ra.min.x || ra.max.y <= rb.min.y ||
                                   rb.max.y <= ra.min.y;
                EXPECT_TRUE(apart) << names[a] << " and " << names[b] << " overlap on a screen "
                                   << shape.size.y << " high";
            }
    }
}

// Before the run starts, the menu button leads to the mode buttons, from either mode's scene; the tap that
// starts the run takes it away.
TEST_F(GamePlayUiTest, TheMenuButtonLeadsToTheModesFromBothScenesUntilTheRunStarts) {
    Start();
    // The order matters, since each round starts in the scene the round before it loaded: first
    // from "GamePlay" to the infinite mode, then from there back to 2048. That way the menu is
    // tried in both scenes.
    for (const auto& [mode, scene, number] :
         {std::tuple{kModeInfinityButton, "InfiniteMode", 1}, std::tuple{kMode2048Button, "GamePlay", 0}}) {
        ASSERT_TRUE(Click(kMenuButton)) << "in " << world.engine().activeSceneName();
        EXPECT_TRUE(Active("MainMenuScreen"));
        EXPECT_FALSE(Active("GamePlayScreen"));
        ASSERT_TRUE(Click(mode));
        // The mode button loads a scene, and the time lets it come up before the scene name, the
        // mode number and the screen are read.
        world.RunSeconds(0.3);
        EXPECT_EQ(world.engine().activeSceneName(), scene);
        EXPECT_EQ(game::DataManager::Instance->ModeNum, number);
        EXPECT_TRUE(Active("GamePlayScreen"));
    }
    ASSERT_TRUE(Click(kTapToPlayButton));
    EXPECT_FALSE(Click(kMenuButton)) << "gone with the tap";
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the errors themselves.
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
}

TEST_F(GamePlayUiTest, SettingsDrawerAndItsSwitches) {
    Start();
    ASSERT_TRUE(Click(kSettingsButton));
    // The drawer opens by growing to full scale, so its switches can be hit where they belong only
    // after this wait.
    world.RunSeconds(0.35);
    EXPECT_EQ(ui->SettingBar->localScale().x, 1);
    for (const char* name : {kSoundSwitch, kVibrateSwitch}) {
        // Hits are tested at the places on screen because Click goes by name and would not show
        // that something else covers the switch.
        const Button* hit = UiSystem::Get().HitTest(PlaceOnScreen(*world.engine().Find(name))->rect.center());
        ASSERT_NE(hit, nullptr) << name;
        EXPECT_EQ(hit->gameObject().name, name) << "the open drawer lies over what is under it";
    }
    ASSERT_TRUE(Click(kSoundSwitch));
    EXPECT_TRUE(Active(kSoundOffHover));
    EXPECT_EQ(world.store().GetFloat("Sound", 0), game::SoundManager::kOffDecibels);
    // Off is shown by an overlay that takes the presses in place of the switch, so switching the
    // sound on again means pressing the overlay.
    ASSERT_TRUE(Click(kSoundOffHover)) << "the overlay lies over its switch";
    EXPECT_FALSE(Active(kSoundOffHover));
    EXPECT_EQ(world.store().GetFloat("Sound", 0), game::SoundManager::kOnDecibels);
    ASSERT_TRUE(Click(kVibrateSwitch));
    // The fallback of -1 shows that 0 was really written and is not just a missing key.
    EXPECT_EQ(world.store().GetInt("Vibrate", -1), 0);
    ASSERT_TRUE(Click(kVibrateOffHover));
    EXPECT_EQ(world.store().GetInt("Vibrate", -1), 1);
    ASSERT_TRUE(Click(kSettingsButton));
    world.RunSeconds(0.15);
    // Closing takes less time than opening: after 0.15 s the drawer is down to a scale of 0.
    EXPECT_EQ(ui->SettingBar->localScale().x, 0);
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(GamePlayUiTest, TheOverlaysStartAsTheStoredSettingsSay) {
    // These are the values for off: -80 decibels for the sound and the music, and 0 for the
    // vibration. They are stored before the start, so the overlays must come from them and not
    // from a press.
    Start([](Store& store) {
        store.SetFloat("Sound", -80);
        store.SetFloat("Music", -80);
        store.SetInt("Vibrate", 0);
    });
    EXPECT_TRUE(ui->SoundOffHover->activeSelf());
    EXPECT_TRUE(ui->VibrateOffHover->activeSelf());
}

TEST_F(GamePlayUiTest, GalleryOpensSelectsAnUnlockedSkinAndClosesOntoTheBall) {
    Start();
    // Unlocks skin 2 after the scene has started, so the gallery has to read the unlock when it is
    // opened or pressed and not keep what it found at the start.
    world.store().SetInt("Ball2", 1);
    ASSERT_TRUE(Click(kGalleryButton));
    EXPECT_TRUE(Active("BallSelectionScreen"));
    // A skin's button is named by the common beginning plus the skin's index, here 2.
    ASSERT_TRUE(Click(std::string(kSkinButton) + "2"));
    EXPECT_EQ(game::DataManager::Instance->CurrentBallGetSet(), 2);
    EXPECT_TRUE(Active("Preview2"));
    ASSERT_TRUE(Click(kGalleryBackButton));
    EXPECT_FALSE(Active("BallSelectionScreen"));
    // Closing the gallery must leave the ball with the chosen skin alone: skin 2 goes on and skin
    // 0, worn until then, goes off.
    EXPECT_TRUE(ui->PlayerController->BallSkin[2]->activeSelf());
    EXPECT_FALSE(ui->PlayerController->BallSkin[0]->activeSelf());
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(GamePlayUiTest, ShopOpensOverTheCameraCanvasAndGoesBack) {
    Start();
    ASSERT_TRUE(Click(kShopButton));
    EXPECT_TRUE(Active("ShopScreen"));
    // While the shop is open the canvas is drawn as an overlay and not through its camera. The
    // back button has to restore the camera mode, or the play screen would keep the shop's
    // setting.
    EXPECT_EQ(ui->_canvas->renderMode, Canvas::RenderMode::ScreenSpaceOverlay);
    ASSERT_TRUE(Click(kShopBackButton));
    EXPECT_FALSE(Active("ShopScreen"));
    EXPECT_EQ(ui->_canvas->renderMode, Canvas::RenderMode::ScreenSpaceCamera);
}

TEST_F(GamePlayUiTest, CompletionScreenNextPlaysTheNextLevelUnderTheNextNumber) {
    Start();
    // Brings up the completion screen directly, without playing the level to its end. The ball has
    // merged with nothing, so its number is still 2.
    ui->ShowCompleteScreen();
    EXPECT_TRUE(Active("GameCompleteScreen"));
    EXPECT_FALSE(Active("GamePlayScreen"));
    EXPECT_EQ(ui->ComBallNumberText->text, "2");
    // A reference empties when its target is destroyed; comparing addresses would not show the reload, as
    // the new screen flow may take the old one's memory.
    const Ref<game::UIManager> before(ui);
    ASSERT_TRUE(Click(kNextButton));
    world.RunSeconds(0.3);
    ASSERT_TRUE(game::UIManager::Instance);
    EXPECT_FALSE(before) << "the scene was reloaded";
    EXPECT_EQ(game::UIManager::Instance->LevelText->text, "LEVEL 2");
    // CurrentLevelNo counts from 0, so 1 belongs to the label "LEVEL 2".
    EXPECT_EQ(game::GameManager::Instance->CurrentLevelNo, 1);
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(GamePlayUiTest, CompletionScreenHomeShowsTheModeButtons) {
    Start();
    ui->ShowCompleteScreen();
    ASSERT_TRUE(Click(kHomeButton));
    EXPECT_TRUE(Active("MainMenuScreen"));
    EXPECT_TRUE(Active(kMode2048Button));
    EXPECT_TRUE(Active(kModeInfinityButton));
    // Choosing the mode that was already on still has to lead back into play, with the mode number
    // staying 0.
    ASSERT_TRUE(Click(kMode2048Button));
    world.RunSeconds(0.3);
    EXPECT_EQ(game::DataManager::Instance->ModeNum, 0);
    EXPECT_TRUE(Active("GamePlayScreen"));
}

// The completion screen comes in rather than being switched on: its card, ball and buttons rise together
// from below into their places within half a second, and then stay there.
TEST_F(GamePlayUiTest, TheCompletionScreenRisesIntoPlaceWithEverythingOnIt) {
    Start();
    // Looks the object up and measures it anew on every call, so each frame gets its current
    // place.
    const auto centre = [&](const char* name) {
        return PlaceOnScreen(*world.engine().Find(name))->rect.center();
    };
    struct Seen {
        Vec2 card, next, replay;
    };
    std::vector<Seen> seen;
    ui->ShowCompleteScreen();
    // Ninety frames are three times the 30 that the card may take to arrive, so the last sample
    // can serve as the resting place for all the others.
    for (int frame = 0; frame < 90; ++frame) {
        world.RunFrames(1);
        seen.push_back({centre("CompleteCard"), centre(kNextButton), centre(kCompleteRestartButton)});
    }
    const Seen& placed = seen.back();
    float lowest = 0, highest = 0;
    for (std::size_t frame = 0; frame < seen.size(); ++frame) {
        // Positive while the card is under its place and negative when it is above. With a resting
        // place at y = 900, a card at 650 gives 250 and one at 920 gives -20.
        const float below = placed.card.y - seen[frame].card.y; // screen y runs upwards
        // The button must be as far from its own resting place as the card is from its own, to
        // within half a pixel, which means they move as one.
        EXPECT_NEAR(placed.next.y - seen[frame].next.y, below, 0.5f)
            << "Next moves with the card in frame " << frame;
        EXPECT_NEAR(placed.replay.y - seen[frame].replay.y, below, 0.5f)
            << "Replay moves with the card in frame " << frame;
        EXPECT_NEAR(seen[frame].card.x, placed.card.x, 0.5f);
        if (frame >= 30) {
            EXPECT_NEAR(below, 0, 0.5f) << "the card is in its place in frame " << frame;
        }
        // Both extremes start at 0, so lowest keeps the deepest point under the place and highest
        // the furthest overshoot, as a negative number.
        lowest = std::max(lowest, below);
        highest = std::min(highest, below);
    }
    EXPECT_GT(lowest, 200) << "the card starts well below its place";
    EXPECT_GT(highest, -60) << "it overshoots its place only a little";
}

} // namespace
