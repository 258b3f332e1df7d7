// The magnet volume: it pulls one loose ball of the player's number at a time onto the player ball.
// The player stands still here, so only the pull moves the loose balls.
#include "tests/game/common/PickupRig.h"

#include <gtest/gtest.h>

namespace pickup_test {
namespace {

struct Placed {
    int row;
    float x, z;
};

struct PullCase {
    const char* name;
    int playerRow;
    std::vector<Placed> loose;
    std::vector<bool> pulled; // per loose ball
    int playerNumberAfter;
};

class MagnetTriggerTest : public ::testing::TestWithParam<PullCase> {};

TEST_P(MagnetTriggerTest, PullsOnlyABallOfThePlayersNumber) {
    const PullCase& c = GetParam();
    PickupRig rig;
    rig.playerRow = c.playerRow;
    rig.rolling = false;
    rig.Start();
    std::vector<game::BallPhysics*> loose;
    std::vector<Vec3> start;
    for (const Placed& p : c.loose) {
        loose.push_back(&rig.LooseBall(p.row, p.x, p.z));
        start.push_back(loose.back()->transform().position());
    }
    rig.world.RunFrames(5); // the balls settle on the floor
    rig.magnetVolume->SetActive(true);
    rig.world.RunSeconds(1.5);

    for (std::size_t i = 0; i < loose.size(); ++i) {
        const bool merged = !loose[i]->gameObject().activeSelf();
        const float moved = glm::distance(loose[i]->transform().position(), start[i]);
        EXPECT_EQ(merged || moved > 0.5f, bool(c.pulled[i])) << "ball " << i << " moved " << moved;
    }
    EXPECT_EQ(rig.number->BallCurrentNo, c.playerNumberAfter);
    EXPECT_EQ(rig.attraction->Counter, 0) << "no pull is left running";
}

INSTANTIATE_TEST_SUITE_P(
    Pulls, MagnetTriggerTest,
    ::testing::Values(
        PullCase{"EightAmongAFourAndAnEight", 2, {{1, -2, 0.5f}, {2, 2, 0.5f}}, {false, true}, 16},
        PullCase{"TwoFourAtTheEdgeOfTheVolume", 1, {{1, 0, 3.2f}}, {true}, 8},
        PullCase{"AThousandAndTwentyFourBecomesTheLargest", 9, {{9, 2, 0}}, {true}, 2048},
        PullCase{"TheLargestPullsNothing", 10, {{10, -2, 0}, {10, 2, 0.5f}}, {false, false}, 2048},
        PullCase{"ABallBeyondTheVolumeStays", 2, {{2, 0, 5}}, {false}, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// With the player's own collider off no merge changes its number, so both balls stay pullable; the
// first is taken away once it has arrived, as a merge would take it.
TEST(MagnetTriggerQueueTest, ASecondBallWaitsUntilTheFirstPullHasEnded) {
    PickupRig rig;
    rig.rolling = false;
    rig.Start();
    rig.player->GetComponent<SphereCollider>()->SetEnabled(false);
    rig.body->isKinematic = true;
    game::BallPhysics& first = rig.LooseBall(2, -2, 0);
    game::BallPhysics& second = rig.LooseBall(2, 2, 0);
    rig.world.RunFrames(5);
    const Vec3 firstAt = first.transform().position(), secondAt = second.transform().position();
    auto moved = [](const game::BallPhysics& b, Vec3 from) {
        return glm::distance(b.transform().position(), from) > 0.05f;
    };
    rig.magnetVolume->SetActive(true);

    const auto pullStart =
        rig.RunUntil([&] { return moved(first, firstAt) || moved(second, secondAt); }, 0.2);
    ASSERT_TRUE(pullStart);
    ASSERT_NE(moved(first, firstAt), moved(second, secondAt)) << "exactly one ball flies";
    game::BallPhysics& flying = moved(first, firstAt) ? first : second;
    game::BallPhysics& waiting = &flying == &first ? second : first;
    const Vec3 waitingAt = &waiting == &first ? firstAt : secondAt;

    rig.world.RunSeconds(0.4);
    EXPECT_GT(rig.attraction->Counter, 1) << "stays are counted while the pull runs";
    EXPECT_FALSE(moved(waiting, waitingAt));
    EXPECT_LT(glm::distance(flying.transform().position(), rig.player->transform().position()), 0.5f);

    flying.Die();
    const auto secondPull = rig.RunUntil([&] { return moved(waiting, waitingAt); }, 1);
    ASSERT_TRUE(secondPull) << "the second ball was never pulled";
    EXPECT_GE(*secondPull - *pullStart, game::MagnetTrigger::kPullSeconds - 0.02);
}

} // namespace
} // namespace pickup_test
