/*
 * Checks what a CurvedMission volume does when the player enters it: which flags put the ball and
 * the camera target into curved mode, where the target turns, and how its NewOffset.x shifts to
 * XAxis. The first two tests call OnTriggerEnter directly with the player's collider, so nothing
 * has to roll and only the flags or the tag decide the outcome. The last one lets the ball roll
 * through a real trigger volume and follows the effect on steering and camera.
 */
#include "game/level/CurvedMission.h"
#include "tests/game/level/LevelRig.h"
#include "tests/support/Geometry.h"

#include <gtest/gtest.h>

using namespace level_test;
using game::CurvedMission;
using testing_support::AngleBetween;
using testing_support::TestWorld;

namespace {

// One row of flags with its expected outcome. An empty yaw or seconds is itself an expectation:
// the rotation or the offset must stay untouched.
struct Case {
    const char* name;
    bool left, reset, straight;
    bool setsCurved;
    std::optional<float> yaw;     // where the target turns to; none: it does not turn
    std::optional<float> seconds; // how long the shift to XAxis takes; none: no shift
};

TEST(CurvedMission, EachFlagCombinationActsAsItsSectionKind) {
    const std::vector<Case> cases = {
        {"left turn", true, false, false, false, 5.0f, 5.0f},
        {"right turn", false, false, false, true, -5.0f, 5.0f},
        {"reset", false, true, false, false, 0.0f, 5.0f},
        {"straight shift", false, false, true, true, std::nullopt, 2.0f},
        {"left and reset", true, true, false, false, std::nullopt, std::nullopt},
        {"reset and straight", false, true, true, false, std::nullopt, std::nullopt},
        {"all three", true, true, true, false, std::nullopt, std::nullopt},
    };
    const Quat tilted = Euler(0, 3, 0); // so that the reset has somewhere to come back from
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        LevelRig rig(world);
        rig.Load();
        rig.target->transform().SetLocalRotation(tilted);
        CurvedMission* mission = nullptr;
        world.Build([&] {
            mission = &rig.Make("CurveVolume").AddComponent<CurvedMission>();
            mission->XAxis = 3;
            mission->isSetCameraToLeft = c.left;
            mission->isResetCamera = c.reset;
            mission->isStraightCurve = c.straight;
            // Sets the length of the straight shift alone; the left, right and reset rows still
            // take 5 s.
            mission->straigthCurveLerpValue = 2;
        });
        mission->OnTriggerEnter(*rig.player->GetComponent<Collider>());

        EXPECT_EQ(rig.ball->isCurvedMission, c.setsCurved);
        EXPECT_EQ(rig.target->iscurved, c.setsCurved);
        if (c.seconds) {
            // Halfway in time the offset must be under way but not there. The bounds of 0.5 and
            // 2.9 admit a linear tween, at 1.5, as well as an out-quad one, at 2.25.
            world.RunSeconds(*c.seconds * 0.5);
            EXPECT_GT(rig.target->NewOffset.x, 0.5f);
            EXPECT_LT(rig.target->NewOffset.x, 3 - 0.1f);
            world.RunSeconds(*c.seconds * 0.5 + 0.05);
            EXPECT_FLOAT_EQ(rig.target->NewOffset.x, 3);
        }
        // Run for every row, so that a turn has time to finish and a row without one has time to
        // show an unwanted turn away from the 3 degree tilt.
        world.RunSeconds(5.1);
        const Quat turned = rig.target->transform().localRotation();
        EXPECT_LT(AngleBetween(turned, c.yaw ? Euler(0, *c.yaw, 0) : tilted), 0.01f);
        if (!c.seconds) {
            EXPECT_EQ(rig.target->NewOffset.x, 0);
        }
        EXPECT_EQ(mission->_ballController.get(), rig.ball); // taken on every entry of the player
        EXPECT_TRUE(Log::Errors().empty()) << FirstError();
    }
}

TEST(CurvedMission, IgnoresCollidersNotTaggedPlayer) {
    TestWorld world;
    LevelRig rig(world);
    rig.Load();
    // The collider and the call are those of the test above; only the tag differs.
    rig.player->tag = "Ball";
    CurvedMission* mission = nullptr;
    world.Build([&] { mission = &rig.Make("CurveVolume").AddComponent<CurvedMission>(); });
    mission->XAxis = 3;
    mission->OnTriggerEnter(*rig.player->GetComponent<Collider>());
    // Longer than the 5 s shift, so one started by mistake would show in NewOffset.x.
    world.RunSeconds(5.1);
    EXPECT_FALSE(rig.ball->isCurvedMission);
    EXPECT_EQ(rig.target->NewOffset.x, 0);
    EXPECT_FALSE(mission->_ballController);
}

// Rolled through by the ball: the volume lifts the width limits, and the ball steered past the straight
// clamp stays there.
TEST(CurvedMission, RolledThroughLiftsTheClampForTheRestOfTheRun) {
    TestWorld world;
    RigOptions options;
    options.curvedLevel = true;
    LevelRig rig(world, options);
    world.Build([&] {
        GameObject& volume = rig.Make("CurveVolume");
        // Centred 3.5 ahead of the start, so the ball is still short of it at the 0.3 s check and
        // through it by 1.8 s. The width of 20 keeps a ball steered sideways from missing it.
        volume.transform().SetPosition({0, 1.5f, StartZ() + 3.5f});
        volume.transform().SetLocalScale({20, 3, 1});
        volume.AddComponent<BoxCollider>().isTrigger = true;
        auto& mission = volume.AddComponent<CurvedMission>();
        mission.XAxis = 4;
    });
    rig.LoadAndRoll();
    rig.Down(0, 540);
    world.RunFrames(1);
    rig.Move(0, rig.PixelsFor(4));
    world.RunSeconds(0.3);
    EXPECT_FALSE(rig.ball->isCurvedMission);
    EXPECT_LE(rig.x(), 2.0f); // still held by the straight clamp
    world.RunSeconds(1.5);
    EXPECT_TRUE(rig.ball->isCurvedMission);
    EXPECT_NEAR(rig.x(), 4, 0.02f);
    // The ball entered before this wait began, so the 5 s shift of the camera target to XAxis has
    // ended by now.
    world.RunSeconds(5);
    EXPECT_NEAR(rig.target->transform().position().x, 4, 0.01f);
}

} // namespace
