// A steady-state frame of a level run makes no heap allocation: the ball's physics step, the steering,
// the camera target and the camera reuse their storage.
#include "content/gameplay/UiBuild.h"
#include "game/level/BallController.h"
#include "game/level/GameManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedFingerSource.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// A level run in its steady state: the ball rolls and follows a held finger, the camera target and the
// camera brain follow it, and the services' start-up is over.
TEST(GamePlayFrameAllocation, SteadyStateRollingFrameAllocatesNothing) {
    testing_support::TestWorld world;
    testing_support::InstallShippedGame(world);
    auto& fingers = platform::InputSystem::Get().AddSource<platform::ScriptedFingerSource>();
    fingers.Down(0.5, 0, {540, 500});
    fingers.Move(1.0, 0, {800, 500});
    fingers.Move(3.5, 0, {300, 500});
    world.engine().LoadScene("GamePlay");
    world.RunSeconds(0.3);
    ASSERT_TRUE(platform::UiSystem::Get().Click(content::kTapToPlayButton));
    // Level 1 has its two loose balls before z = 14 and its magnet pickup at z = 24: the counted second
    // rolls from about z = 16 to z = 22, with the finger's swing to the left in it.
    world.RunSeconds(2.3);
    ASSERT_TRUE(game::GameManager::Instance->Player->GetComponent<game::BallController>()->IsStartGame);

    testing_support::CountAllocations allocations;
    world.RunFrames(60);
    EXPECT_EQ(allocations.count(), 0);
}

} // namespace
