// A steady-state frame of the demo scene makes no heap allocation: the frame loop, physics, input and
// follow code reuse their storage.
#include "content/demo/DemoScene.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedFingerSource.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameAllocation, SteadyStateDemoFrameAllocatesNothing) {
    testing_support::TestWorld world;
    testing_support::InstallShippedGame(world);
    auto& fingers = platform::InputSystem::Get().AddSource<platform::ScriptedFingerSource>();
    fingers.Down(0.2, 0, {540, 500});
    fingers.Move(0.5, 0, {800, 500});
    world.engine().LoadScene(content::demo::kSceneName);
    // The scene is built, the finger is down and steering, and the services' start-up is over (the
    // first advert loads take a second of simulated network time).
    world.RunSeconds(2.0);

    testing_support::CountAllocations allocations;
    world.RunFrames(120);
    EXPECT_EQ(allocations.count(), 0);
}

} // namespace
