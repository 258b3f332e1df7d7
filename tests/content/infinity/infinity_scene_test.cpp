// The "InfiniteMode" scene as the main menu opens it: the run set up 0.1 s after the start, tap to play,
// the patches leapfrogging ahead of the ball, merges growing the chain, walls breaking into the best
// score, which a failure's reload keeps; and a steady-state frame that allocates nothing.
#include "content/Game.h"
#include "content/gameplay/UiBuild.h"
#include "content/infinity/InfinityScene.h"
#include "game/common/Magnet.h"
#include "game/common/SkinTrigger.h"
#include "game/data/DataManager.h"
#include "game/frontend/UIManager.h"
#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/BallPhysicsInfinite.h"
#include "game/infinity/GlassBrake.h"
#include "game/infinity/InfiniteModeManager.h"
#include "game/infinity/PatchTriggers.h"
#include "game/infinity/SnakeFollower.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedFingerSource.h"
#include "platform/services/ServicesSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using game::InfiniteModeManager;

// Ball, Number and Tap work on the scene that Start loads, so a test calls Start before them; Ball
// and Number dereference the manager's instance without checking it.
class InfinityScene : public ::testing::Test {
protected:
    testing_support::TestWorld world;

    // A test may pass an edited copy of the content instead of the built-in folder. The 0.3 s run
    // past the delayed set-up, so the manager's state can be read as soon as this returns.
    void Start(const std::filesystem::path& contentDir = content::BuiltInContentDir()) {
        testing_support::InstallShippedGame(world, contentDir);
        world.engine().LoadScene(content::infinity::kSceneName);
        world.RunSeconds(0.3);
    }
    game::BallControllerInfinite& Ball() {
        return *InfiniteModeManager::Instance->Player->GetComponent<game::BallControllerInfinite>();
    }
    game::BallPhysicsInfinite& Number() { return *Ball()._BallPhysics; }
    // The assertion sits in a function returning void because gtest's fatal assertions need one.
    void Tap() { ASSERT_TRUE(UiSystem::Get().Click(content::kTapToPlayButton)); }
};

TEST_F(InfinityScene, TheRunIsSetUpAndWaitsForTheTap) {
    Start();
    ASSERT_TRUE(InfiniteModeManager::Instance);
    InfiniteModeManager& manager = *InfiniteModeManager::Instance;
    EXPECT_EQ(game::DataManager::Instance->ModeNum, 1);
    EXPECT_EQ(manager._BallsInfo.size(), 52u);
    EXPECT_TRUE(manager.Player->activeSelf());
    EXPECT_TRUE(manager.LastPatch->activeSelf());
    EXPECT_EQ(manager.LastPatch->name, "Patch1");
    EXPECT_EQ(game::UIManager::Instance->HighScoreTxt->text, "0");
    const auto* magnet = world.engine().FindObjectOfType<game::Magnet>(true);
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(magnet->transform().parent()->gameObject().name, "Patch2");
    const auto* skins = world.engine().FindObjectOfType<game::SkinTrigger>(true);
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(skins->transform().parent()->gameObject().name, "Patch3");
    // Taken once the set-up is over, so the second that follows measures only what the ball does
    // while no one has tapped.
    const float z = Ball().transform().position().z;
    world.RunSeconds(1);
    EXPECT_NEAR(Ball().transform().position().z, z, 0.01f) << "still until the tap";
    // Comparing with an empty list, rather than asking for emptiness, makes a failure print the
    // logged lines.
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
}

TEST_F(InfinityScene, TheGalleryDressesTheEndlessBall) {
    Start();
    game::DataManager::Instance->SetBallPref(3, 1);
    ASSERT_TRUE(UiSystem::Get().Click(content::kGalleryButton));
    // Each click is given two frames to take effect before the next button, which belongs to the
    // screen it opens, is looked up.
    world.RunFrames(2);
    // The button's name is the shared prefix with the skin's index appended, so the 3 is the same
    // index as in SetBallPref, BallSkin_No and BallSkin below.
    ASSERT_TRUE(UiSystem::Get().Click(std::string(content::kSkinButton) + "3"));
    world.RunFrames(2);
    ASSERT_TRUE(UiSystem::Get().Click(content::kGalleryBackButton));
    world.RunFrames(2);
    EXPECT_EQ(InfiniteModeManager::Instance->BallSkin_No, 3);
    // Both sides of the swap are checked: the chosen skin is on and the first one is off, so two
    // skins cannot show at once.
    EXPECT_TRUE(Ball().BallSkin.at(3)->activeSelf());
    EXPECT_FALSE(Ball().BallSkin.at(0)->activeSelf());
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
}

TEST_F(InfinityScene, AStraightRunMergesPlacesPatchesAndBreaksTheFirstWall) {
    Start();
    Tap();
    InfiniteModeManager& manager = *InfiniteModeManager::Instance;
    // The ball starts at 2, so meeting the 2 makes 4 and meeting the 4 makes 8. Each merge adds
    // one part to the chain: 1 + 2 = 3.
    world.RunSeconds(4);
    EXPECT_EQ(Number().BallCurrentNo, 8) << "the 2 and the 4 on the centre line";
    EXPECT_EQ(Number()._snakeBall->bodyParts.size(), 3u);
    // The waits add up: these checks fall 7 s after the tap, the wall's at 9 s and the last at 11
    // s. Changing one wait moves each check after it.
    world.RunSeconds(3);
    EXPECT_EQ(manager.CurrentPatch->name, "Patch2");
    EXPECT_TRUE(manager.CurrentPatch->activeSelf());
    EXPECT_NEAR(manager.CurrentPatch->transform().position().z, 60, 1e-3f);
    world.RunSeconds(2);
    EXPECT_EQ(game::DataManager::Instance->HighScoreGetSet(), "8") << "the wall of 8 broke";
    EXPECT_EQ(game::UIManager::Instance->HighScoreTxt->text, "8");
    world.RunSeconds(2);
    const std::size_t shown = world.engine().FindObjectsOfType<game::PatchHandler>().size();
    EXPECT_LE(shown, 2u) << "at most the patch under the ball and the one ahead";
    // LastPatch is Patch1 right after the set-up, so another name here shows that the leapfrogging
    // has moved on.
    EXPECT_FALSE(manager.LastPatch->name == "Patch1") << "the start was hidden behind the ball";
}

TEST_F(InfinityScene, ABestScoreOutlivesTheFailedRunsReload) {
    Start();
    Tap();
    world.RunSeconds(40); // the straight run breaks the walls of 8, 16 and 64 and fails at the one of 128
    // The failure's interstitial holds the game until it is closed; the reload follows.
    ASSERT_TRUE(services::ServicesSystem::Get().local().ads().Close());
    // Long enough for the reloaded scene's own delayed set-up. The checks below look the instances
    // up again, since anything fetched before the reload belonged to the old scene.
    world.RunSeconds(0.5);
    EXPECT_EQ(game::DataManager::Instance->HighScoreGetSet(), "64");
    // Read through a reopened store, so the score must have been saved and not merely held in
    // memory.
    EXPECT_EQ(world.ReopenStore().GetString("HighScore", ""), "64");
    EXPECT_EQ(world.store().GetInt("HighestNo", 0), 64);
    // Start accounts for one load, so a second one is the reload.
    EXPECT_GE(world.engine().sceneLoadCount(), 2);
    EXPECT_EQ(game::UIManager::Instance->HighScoreTxt->text, "64") << "shown again by the new run";
    EXPECT_EQ(Number().BallCurrentNo, 2) << "the run starts over";
}

// The ball rolls with a three-part chain along a long patch with nothing on it but its first balls.
TEST_F(InfinityScene, ASteadyStateFrameWithAChainAllocatesNothing) {
    testing_support::ContentCopy copy(world.dataDir());
    copy.Edit("infinity.json", [](nlohmann::json& j) {
        // The length and the trigger are far beyond what the ball covers in this test, which keeps
        // the placing of patches out of the measured frames.
        j["patches"]["length"] = 400;
        j["patches"]["nextTriggerZ"] = 350;
        for (auto& patch : j["patches"]["ring"]) {
            patch.erase("walls");
            patch.erase("spikes");
            patch.erase("balls");
        }
        // Only the first patch gets balls back. They lie in merging order: 2 + 2 = 4, 4 + 4 = 8, 8
        // + 8 = 16, giving the ball its 16 and the chain its four parts.
        j["patches"]["ring"][0]["balls"] = {{{"number", 2}, {"tier", 0}, {"at", {0, 10}}},
                                            {{"number", 4}, {"tier", 0}, {"at", {0, 14}}},
                                            {{"number", 8}, {"tier", 0}, {"at", {0, 18}}}};
    });
    // The finger goes down, moves right and is not lifted. Start and the five seconds of rolling
    // end after both times, so the measured frames run with a finger held.
    auto& fingers = InputSystem::Get().AddSource<ScriptedFingerSource>();
    fingers.Down(4, 0, {540, 500});
    fingers.Move(4.5, 0, {700, 500});
    Start(copy.dir());
    Tap();
    world.RunSeconds(5);
    // These two are fatal because a count of zero would prove little if the chain had not formed.
    ASSERT_EQ(Number().BallCurrentNo, 16);
    ASSERT_EQ(Number()._snakeBall->bodyParts.size(), 4u);

    // Created only after the merges and the lookups above, so that their allocations stay out of
    // the count.
    testing_support::CountAllocations allocations;
    world.RunFrames(120);
    EXPECT_EQ(allocations.count(), 0);
}

} // namespace
