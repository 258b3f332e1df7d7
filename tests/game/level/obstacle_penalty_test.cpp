// The obstacle rule on the player ball: from 4 up the number halves, a ball of the half drops beside it
// and the obstacle stops counting, with 0.7 s before the next penalty; at 2 the run fails and the scene
// reloads.
#include "tests/game/level/HazardRig.h"

#include <gtest/gtest.h>

namespace hazard_test {
namespace {

// The balls of the scene other than the player's.
std::vector<game::BallPhysics*> DroppedBalls(HazardRig& rig) {
    std::vector<game::BallPhysics*> out;
    // The player carries the same component as the loose balls, so IsPlayer is what tells them
    // apart.
    for (game::BallPhysics* b : rig.world.engine().FindObjectsOfType<game::BallPhysics>())
        if (!b->IsPlayer) out.push_back(b);
    return out;
}

// Follows one penalty through all its effects: the player's number, row, scale, material and
// speed, the obstacle's tag, and the ball that drops out. A second row of spikes is reached while
// the penalty still runs and must change nothing.
TEST(ObstaclePenalty, EightBecomesFourAndDropsAFourBesideThePlayer) {
    HazardRig rig;
    // Rows count up from number 2 at row 0, so row 2 is 8 and halving moves one row down, to 4 at
    // row 1.
    rig.playerRow = 2;
    GameObject *first = nullptr, *second = nullptr;
    rig.place = [&](HazardRig& r) {
        first = &r.Spikes(3);
        second = &r.Spikes(5); // reached about 0.33 s after the first
    };
    rig.Start();
    const auto hit = rig.RunUntil([&] { return rig.number->BallCurrentNo != 8; });
    ASSERT_TRUE(hit);
    // Read in the frame of the hit, because the player rolls on and the dropped ball's offset is
    // measured from this point.
    const Vec3 playerAtHit = rig.player->transform().position();

    EXPECT_EQ(rig.number->BallCurrentNo, 4);
    EXPECT_EQ(rig.number->BallIndex, 1);
    EXPECT_EQ(rig.number->BallScale, RowScale(1));
    EXPECT_EQ(rig.number->Ballbody->sharedMaterials.at(0), rig.Row(1).BallColorMat);
    EXPECT_FLOAT_EQ(rig.ball->ballFwdSpeed, HazardRig::Speed() - 0.04f);
    EXPECT_EQ(rig.SoundCount("dropSound"), 1);
    EXPECT_EQ(first->tag, "Untagged") << "the obstacle never acts again";
    EXPECT_TRUE(rig.number->penaltyRunning());

    std::vector<game::BallPhysics*> dropped = DroppedBalls(rig);
    ASSERT_EQ(dropped.size(), 1u);
    game::BallPhysics& half = *dropped.front();
    EXPECT_EQ(half.BallCurrentNo, 4);
    EXPECT_EQ(half.BallIndex, 1);
    EXPECT_EQ(half.Ballbody->sharedMaterials.at(0), rig.Row(1).BallColorMat);
    const Vec3 droppedAt = half.transform().position() - playerAtHit;
    EXPECT_NEAR(droppedAt.x, 0.01f, 1e-4f);
    EXPECT_NEAR(droppedAt.y, 0.01f, 1e-4f);
    EXPECT_NEAR(droppedAt.z, 0, 1e-4f);
    EXPECT_EQ(half.transform().rotation(), Quat(1, 0, 0, 0));

    // The second spikes are met after about 0.33 s and the lock lasts 0.7 s, so at 0.5 s the
    // contact has happened while the lock still holds. Their tag stays, so they were ignored
    // rather than used up.
    rig.world.RunSeconds(0.5);
    EXPECT_EQ(second->tag, "Obstacle") << "a second obstacle within 0.7 s is ignored";
    EXPECT_EQ(rig.number->BallCurrentNo, 4);
    EXPECT_EQ(rig.SoundCount("dropSound"), 1);
    EXPECT_GT(glm::distance(half.transform().position(), rig.player->transform().position()), 1)
        << "pushed apart, not merged back";
    EXPECT_LT(half.transform().position().z, rig.player->transform().position().z) << "left behind";
    EXPECT_GT(half.GetComponent<Rigidbody>()->velocity.x, 0.005f) << "pushed along the player's right";
    // Now 0.8 s after the hit, past the lock. The number is still 4, so the two equal balls have
    // not merged back into 8.
    rig.world.RunSeconds(0.3);
    EXPECT_EQ(half.transform().localScale(), Vec3(RowScale(1))) << "grown to its size and settled";
    EXPECT_EQ(rig.number->BallCurrentNo, 4);
    EXPECT_EQ(rig.tally().penalties, 1);
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

TEST(ObstaclePenalty, TheNextPenaltyIsPossible0Point7SecondsAfterOne) {
    HazardRig rig;
    // Row 4 is 32, far enough above 2 that the hit halves the number instead of failing the run.
    rig.playerRow = 4;
    rig.place = [](HazardRig& r) { r.Spikes(3); };
    rig.Start();
    const auto hit = rig.RunUntil([&] { return rig.number->penaltyRunning(); });
    ASSERT_TRUE(hit);
    const auto cleared = rig.RunUntil([&] { return !rig.number->penaltyRunning(); });
    ASSERT_TRUE(cleared);
    EXPECT_NEAR(*cleared - *hit, 0.7, 0.05);
}

// The spikes are 6 units apart, so the lock of the first penalty has run out when the second is
// reached. 4 halves to 2, and 2 has no half left, so the second contact fails the run.
TEST(ObstaclePenalty, FourThenTwoThenFailureOnTwoSpikesASecondApart) {
    HazardRig rig;
    rig.playerRow = 1;
    GameObject* second = nullptr;
    rig.place = [&](HazardRig& r) {
        // The placing function runs again when the scene is rebuilt. Without this return the new
        // level would hold spikes too, and second would point at one of them.
        if (r.builds > 1) return; // the reloaded level has no spikes
        r.Spikes(3);
        second = &r.Spikes(9);
    };
    rig.Start();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.number->BallCurrentNo == 2; }));
    EXPECT_EQ(rig.number->BallIndex, 0);
    EXPECT_EQ(DroppedBalls(rig).size(), 1u);
    EXPECT_EQ(DroppedBalls(rig).front()->BallCurrentNo, 2);

    // The count is taken before the failure, so the two checks below can tell the frame of the
    // failure from the frame after it, in which the reload happens.
    const int loads = rig.world.engine().sceneLoadCount();
    const auto failed = rig.RunUntil([&] { return !rig.tally().failures.empty(); });
    ASSERT_TRUE(failed);
    EXPECT_EQ(rig.number->BallCurrentNo, 2) << "a failure changes no number";
    EXPECT_TRUE(rig.body->isKinematic) << "the ball freezes";
    EXPECT_EQ(second->tag, "Untagged");
    EXPECT_EQ(rig.world.engine().sceneLoadCount(), loads) << "the reload waits for the next frame";
    EXPECT_EQ(rig.Reported(), (std::vector<std::string>{"Mode_2048_Failed_Level_3"}));
    const game::RunFailure& failure = rig.tally().failures.front();
    EXPECT_EQ(failure.cause, "SpikeHit");
    EXPECT_EQ(failure.levelNumber, 3);
    EXPECT_EQ(rig.tally().penalties, 1);

    rig.world.RunFrames(1);
    EXPECT_EQ(rig.world.engine().sceneLoadCount(), loads + 1);
    EXPECT_EQ(rig.world.engine().activeSceneName(), HazardRig::kScene);
    // The rig's player now belongs to the reloaded scene, so 4 is the starting number of row 1
    // again and not the 2 that failed.
    EXPECT_EQ(rig.number->BallCurrentNo, 4) << "the level starts over with the scene's player";
    EXPECT_LT(rig.player->transform().position().z, 0.5f);
    EXPECT_FALSE(rig.body->isKinematic);
    EXPECT_TRUE(DroppedBalls(rig).empty()) << "dropped balls go with the scene";
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

// Only the player's ball is subject to the rule. A loose 8 crosses the spikes and keeps its
// number, and the spikes keep their tag for the player.
TEST(ObstaclePenalty, LooseBallsIgnoreObstacles) {
    HazardRig rig;
    game::BallPhysics* loose = nullptr;
    GameObject* spikes = nullptr;
    rig.place = [&](HazardRig& r) {
        // The ball lies at x -5, away from the player's path, with its centre half its scale above
        // the ground.
        loose = &r.LooseBall(2, {-5, 0.5f * RowScale(2), 3});
        spikes = &r.Spikes(6);
        spikes->transform().SetPosition({-5, 1, 6.5f});
    };
    rig.Start();
    // At 6 units per second it gets from z 3 to about 9 in the second that follows, well past the
    // spikes at 6.5.
    loose->GetComponent<Rigidbody>()->velocity = {0, 0, 6};
    rig.world.RunSeconds(1);
    // This has to hold first: a ball that stopped short would leave the number and the tag
    // unchanged without proving anything.
    ASSERT_GT(loose->transform().position().z, 7) << "it rolled through the spikes";
    EXPECT_EQ(loose->BallCurrentNo, 8);
    EXPECT_EQ(spikes->tag, "Obstacle");
    EXPECT_TRUE(rig.tally().failures.empty());
}

} // namespace
} // namespace hazard_test
