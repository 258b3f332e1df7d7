#include "tests/game/level/LevelRig.h"
#include "tests/support/Geometry.h"

#include <gtest/gtest.h>

using namespace level_test;
using testing_support::ExpectNear;
using testing_support::TestWorld;

namespace {

TEST(PlayerCameraTarget, LeavesTheBallAndFollowsItWithFactorsOnStraightTrack) {
    struct Case {
        Vec3 followAxis;
        Vec3 offset;
        std::function<Vec3(Vec3)> expected; // from the ball's position
    };
    const std::vector<Case> cases = {
        {{0, 1, 1}, {0, 2, -5}, [](Vec3 b) { return Vec3(0, b.y + 2, b.z - 5); }},
        {{1, 1, 1}, {0, 2, -5}, [](Vec3 b) { return b + Vec3(0, 2, -5); }},
        // A factor scales the whole coordinate: 0 pins it to the centre line even with an x offset.
        {{0, 1, 1}, {1, 2, -5}, [](Vec3 b) { return Vec3(0, b.y + 2, b.z - 5); }},
        {{1, 0.5f, 1}, {0, 2, -5}, [](Vec3 b) { return Vec3(b.x, (b.y + 2) * 0.5f, b.z - 5); }},
    };
    for (const Case& c : cases) {
        TestWorld world;
        RigOptions options;
        options.followAxis = c.followAxis;
        options.cameraTarget = c.offset;
        LevelRig rig(world, options);
        rig.LoadAndRoll();
        EXPECT_EQ(rig.target->transform().parent(), nullptr);
        rig.Down(0, 540);
        world.RunFrames(1);
        rig.Move(0, rig.PixelsFor(1.5f));
        for (int i = 0; i < 40; ++i) {
            world.RunFrames(1);
            ExpectNear(rig.target->transform().position(), c.expected(rig.player->transform().position()));
        }
        EXPECT_GT(rig.x(), 0.5f);
    }
}

// In curved mode x comes from NewOffset and z runs NewOffset.z ahead of the ball; the height stays the
// ball's plus the offset.
TEST(PlayerCameraTarget, CurvedModeTakesXFromNewOffset) {
    TestWorld world;
    RigOptions options;
    options.curvedLevel = true;
    options.cameraTarget = {0.5f, 2, -5};
    options.followAxis = Vec3(1, 1, 1);
    LevelRig rig(world, options);
    rig.target->NewOffset = {2.5f, 0, 4};
    rig.LoadAndRoll();
    EXPECT_TRUE(rig.target->iscurved);
    for (int i = 0; i < 30; ++i) {
        world.RunFrames(1);
        const Vec3 ball = rig.player->transform().position();
        ExpectNear(rig.target->transform().position(), {2.5f, ball.y + 2, ball.z + 4});
    }
    rig.target->NewOffset.x = -1;
    world.RunFrames(1);
    EXPECT_NEAR(rig.target->transform().position().x, -1, 1e-4f);
}

} // namespace
