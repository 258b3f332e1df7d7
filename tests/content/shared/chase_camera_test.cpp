// The chase camera of both game scenes, as their builders set it up: it keeps the ball framed at its
// height on the track, and a ball that hops (pushed up by a merge's contact, or rolling over a ball it
// cannot merge with) does not lift the whole picture with it.
#include "content/shared/Screens.h"
#include "game/common/NumberedBall.h"
#include "platform/camera/Camera.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace platform;

const Transform& PlayerBall(const Engine& e) {
    for (const game::NumberedBall* b : e.FindObjectsOfType<game::NumberedBall>())
        if (b->IsPlayer) return b->transform();
    throw std::runtime_error("no player ball in the scene");
}

struct Range {
    float low = 1e9f, high = -1e9f;
    void Add(float v) { low = std::min(low, v), high = std::max(high, v); }
    float size() const { return high - low; }
};

TEST(ChaseCamera, HoldsItsHeightWhileTheBallHopsAtMerges) {
    // Each scene's first merges, rolling straight from the tap: both push the ball up by centimetres.
    for (const char* scene : {"GamePlay", "InfiniteMode"}) {
        SCOPED_TRACE(scene);
        testing_support::TestWorld world;
        testing_support::InstallShippedGame(world);
        world.engine().LoadScene(scene);
        world.RunSeconds(0.3);
        ASSERT_TRUE(UiSystem::Get().Click(content::kTapToPlayButton));
        Range ball, camera;
        for (int frame = 0; frame < 4 * 60; ++frame) {
            world.RunFrames(1);
            ball.Add(PlayerBall(world.engine()).position().y);
            camera.Add(Camera::main()->transform().position().y);
        }
        EXPECT_GT(ball.size(), 0.03f) << "the ball hopped";
        EXPECT_LT(camera.size(), 1e-4f) << "the camera rose and fell with it by " << camera.size() << " m";
    }
}

} // namespace
