#include "tests/game/level/LevelRig.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace level_test;
using testing_support::TestWorld;

namespace {

constexpr float kNear = 1e-3f;

TEST(BallSteering, RollsForwardAtItsSpeedOnlyOnceStartedAndKeepsVerticalVelocity) {
    TestWorld world;
    LevelRig rig(world);
    const float speed = rig.ball->ballFwdSpeed;
    rig.Load();
    world.RunSeconds(1);
    EXPECT_NEAR(rig.z(), StartZ(), kNear); // idle until tap-to-play

    rig.player->transform().SetPosition({0, 2, StartZ()}); // dropped above the floor while rolling
    rig.ball->IsStartGame = true;
    world.RunFrames(3);
    EXPECT_LT(rig.body->velocity.y, 0); // gravity still acts vertically
    world.RunSeconds(1);
    EXPECT_NEAR(rig.body->velocity.z, speed, 0.01f); // set each step; the floor's friction takes a little
    EXPECT_NEAR(rig.player->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rig.body->velocity.x, 0, kNear); // no finger, no sideways velocity
    const float travelled = rig.z() - StartZ();
    EXPECT_GT(travelled, speed);
    EXPECT_LT(travelled, speed * 1.1f);
}

// Target and body are both held within ±TrackWidth/2 on straight track, and neither once a curved
// section has lifted the limits.
TEST(BallSteering, TargetAndBodyAreClampedToTheTrackUntilACurveLiftsTheLimits) {
    for (const bool curved : {false, true}) {
        TestWorld world;
        LevelRig rig(world);
        const float edge = rig.ball->TrackWidth / 2;
        rig.LoadAndRoll();
        rig.ball->isCurvedMission = curved;
        rig.Down(0, 540);
        world.RunFrames(1);
        rig.Move(0, rig.PixelsFor(edge + 1)); // asks for a target 1 past the edge
        world.RunSeconds(2);
        if (curved) {
            EXPECT_NEAR(rig.x(), edge + 1, 0.01f);
        } else {
            // Pulled toward the clamped target: it arrives at the edge and never passes it.
            EXPECT_NEAR(rig.x(), edge, 0.01f);
            EXPECT_LE(rig.x(), edge);
        }

        rig.Up(0, rig.PixelsFor(edge + 1));
        world.RunFrames(1);
        rig.PutBallAt(edge + 0.3f); // pushed past the edge by a collision
        world.RunFrames(2);         // at least one physics step
        EXPECT_FLOAT_EQ(rig.x(), curved ? edge + 0.3f : edge) << "curved " << curved;
        rig.PutBallAt(-edge - 0.6f);
        world.RunFrames(2);
        EXPECT_FLOAT_EQ(rig.x(), curved ? -edge - 0.6f : -edge) << "curved " << curved;
    }
}

TEST(BallSteering, StillFingerPullsBackToTheTouchDownX) {
    TestWorld world;
    LevelRig rig(world);
    rig.LoadAndRoll();
    rig.PutBallAt(1);
    world.RunFrames(1);
    rig.Down(0, 300); // where on screen does not matter, only the travel since touch-down
    world.RunFrames(2);
    rig.PutBallAt(-0.5f);
    world.RunSeconds(1);
    EXPECT_NEAR(rig.x(), 1, 0.01f);
}

TEST(BallSteering, LiftingAndReplacingTheFingerReanchorsAtTheBall) {
    TestWorld world;
    LevelRig rig(world);
    rig.LoadAndRoll();
    rig.Down(0, 540);
    world.RunFrames(1);
    rig.Move(0, rig.PixelsFor(1));
    world.RunSeconds(1.5);
    EXPECT_NEAR(rig.x(), 1, 0.01f);
    rig.Up(0, rig.PixelsFor(1));
    world.RunFrames(1);
    rig.Down(0, 540); // back at the screen centre: the target is now where the ball is
    world.RunSeconds(1);
    EXPECT_NEAR(rig.x(), 1, 0.01f);
    rig.Move(0, rig.PixelsFor(0.5f));
    world.RunSeconds(1.5);
    EXPECT_NEAR(rig.x(), 1.5f, 0.01f);
}

TEST(BallSteering, OnlyTheFirstFingerDownSteersUntilItLifts) {
    TestWorld world;
    LevelRig rig(world);
    rig.LoadAndRoll();
    rig.Down(0, 540);
    world.RunFrames(1);
    rig.Down(1, 540);
    world.RunFrames(1);
    rig.Move(1, rig.PixelsFor(1.5f));
    world.RunSeconds(0.5);
    EXPECT_NEAR(rig.x(), 0, kNear); // the second finger changes nothing

    rig.Up(0, 540);
    world.RunFrames(1);
    rig.Move(1, rig.PixelsFor(-1.5f));
    world.RunSeconds(0.5);
    EXPECT_NEAR(rig.x(), 0, kNear); // nor is it adopted when the first lifts

    rig.Up(1, rig.PixelsFor(-1.5f));
    world.RunFrames(1);
    rig.Down(1, 540);
    world.RunFrames(1);
    rig.Move(1, rig.PixelsFor(1));
    world.RunSeconds(1.5);
    EXPECT_NEAR(rig.x(), 1, 0.01f); // placed again, it steers
}

TEST(BallSteering, FingersAreTrackedBeforeTheRunStarts) {
    TestWorld world;
    LevelRig rig(world);
    rig.Load();
    rig.Down(0, 540);
    world.RunFrames(1);
    rig.Move(0, rig.PixelsFor(-1));
    world.RunSeconds(0.5);
    EXPECT_NEAR(rig.x(), 0, kNear);
    rig.ball->IsStartGame = true;
    world.RunSeconds(1.5);
    EXPECT_NEAR(rig.x(), -1, 0.01f);
}

TEST(MagnetCountdown, EmptiesTheBarInFiveSecondsThenSwitchesTheMagnetOff) {
    TestWorld world;
    LevelRig rig(world);
    rig.LoadAndRoll();
    // As the switch-on leaves it.
    rig.ball->Magnet_Trigger->SetActive(true);
    rig.ball->MagnetParticle->SetActive(true);
    rig.ui->magnetBar->SetActive(true);
    Image& filler = *rig.ui->magnetFiller;
    filler.SetFillAmount(1);

    rig.ball->FillerUsage();
    world.RunSeconds(2.5);
    EXPECT_NEAR(filler.fillAmount(), 0.25f, 0.02f); // out-quad, the tweens' default ease: 1 - 0.75
    world.RunSeconds(2.4);
    EXPECT_GT(filler.fillAmount(), 0);
    EXPECT_TRUE(rig.ball->Magnet_Trigger->activeSelf());
    EXPECT_TRUE(rig.ui->magnetBar->activeSelf());
    EXPECT_TRUE(rig.ball->MagnetParticle->activeSelf());
    world.RunSeconds(0.2);
    EXPECT_EQ(filler.fillAmount(), 0);
    EXPECT_FALSE(rig.ball->Magnet_Trigger->activeSelf());
    EXPECT_FALSE(rig.ui->magnetBar->activeSelf());
    EXPECT_FALSE(rig.ball->MagnetParticle->activeSelf());
    EXPECT_TRUE(Log::Errors().empty()) << FirstError();
}

} // namespace
