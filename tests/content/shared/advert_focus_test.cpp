// A full-screen advert takes the focus from the game, as an advert's screen does on a phone: while it
// shows, the rolling ball stands still, game time does not pass and a finger does not reach the game;
// once it closes, the run goes on from where it was. In both modes.
#include "content/infinity/InfinityScene.h"
#include "content/shared/Screens.h"
#include "game/infinity/InfiniteModeManager.h"
#include "game/level/GameManager.h"
#include "game/services/AdMediationController.h"
#include "game/services/RemoteValues.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedFingerSource.h"
#include "platform/services/ServicesSystem.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

class AdvertFocus : public ::testing::TestWithParam<const char*> {};

GameObject& PlayerOf(const std::string& scene) {
    if (scene == content::infinity::kSceneName) return *game::InfiniteModeManager::Instance->Player;
    return *game::GameManager::Instance->Player;
}

TEST_P(AdvertFocus, TheBallStandsStillUnderAnInterstitialAndRollsOnOnceItCloses) {
    testing_support::TestWorld world;
    testing_support::InstallShippedGame(world);
    const std::string scene = GetParam();
    world.engine().LoadScene(scene);
    world.RunSeconds(0.3);
    ASSERT_TRUE(UiSystem::Get().Click(content::kTapToPlayButton));
    world.RunSeconds(1.5); // rolling, and the adverts have loaded
    services::SimulatedAdNetwork& ads = services::ServicesSystem::Get().local().ads();
    game::RemoteValues::Instance->AdManager->ShowInterstitial();
    ASSERT_EQ(ads.ShowingFormat(), services::AdFormat::Interstitial);

    Engine& engine = world.engine();
    const Transform& ball = PlayerOf(scene).transform();
    const Vec3 opened = ball.position();
    const double gameTime = engine.time(), unscaled = engine.unscaledTime();
    auto& fingers = InputSystem::Get().AddSource<ScriptedFingerSource>();
    fingers.Down(engine.unscaledTime(), 0, {900, 500}); // a finger on the advert's screen
    world.RunSeconds(3);
    EXPECT_EQ(ball.position(), opened) << "the ball moved under the advert";
    EXPECT_EQ(engine.time(), gameTime) << "game time passed under the advert";
    EXPECT_EQ(engine.unscaledTime(), unscaled) << "the game's own clock ran under the advert";
    EXPECT_NEAR(engine.realTime(), unscaled + 3, 1e-6) << "real time goes on";

    ASSERT_TRUE(ads.Close());
    world.RunSeconds(0.5);
    EXPECT_FALSE(InputSystem::Get().finger(0).isDown) << "the finger on the advert reached the game";
    EXPECT_GT(ball.position().z, opened.z + 1) << "the run went on after the advert";
    EXPECT_NEAR(ball.position().x, opened.x, 0.01f) << "and no finger steered it";
    EXPECT_NEAR(engine.time(), gameTime + 0.5, 0.02);
}

INSTANTIATE_TEST_SUITE_P(BothModes, AdvertFocus,
                         ::testing::Values("GamePlay", content::infinity::kSceneName));

} // namespace
