// The endless magnet: one loose ball of the player's number and tier at a time pulled onto the player,
// and the pickup's countdown that switches it off.
#include "tests/game/infinity/EndlessRig.h"

#include <gtest/gtest.h>

namespace endless_test {
namespace {

// Starts an endless run with a standing ball of 32 and its magnet trigger switched on, so a loose
// ball can reach the player only by being pulled. The pull tests place balls through Held, let
// simulated time pass, then read the magnet's Counter, the loose ball's place or active flag, and
// the player's BallCurrentNo. The countdown test needs no loose ball and follows the bar instead.
// The rig's fields are set before Start, which builds the run from them.
class Magnet : public ::testing::Test {
protected:
    EndlessRig rig;
    void SetUp() override {
        rig.playerRow = 4; // 32
        rig.chainParts = 4;
        rig.running = false;
        rig.Start();
        rig.ball->Magnet_Trigger->SetActive(true);
    }
    // A still loose ball `x` across and `z` ahead of the player, within the magnet's reach.
    game::BallPhysicsInfinite& Held(int row, float x, float z) { return rig.LooseBall(row, x, z, true); }
    float DistanceToPlayer(const game::BallPhysicsInfinite& ball) const {
        return Distance(ball.transform().position(), rig.player->transform().position());
    }
};

TEST_F(Magnet, PullsAMatchingBallOntoThePlayer) {
    game::BallPhysicsInfinite& ball = Held(4, 2, 2);
    const float start = DistanceToPlayer(ball);
    rig.world.RunSeconds(0.3);
    EXPECT_EQ(rig.magnet->Counter > 0, true);
    EXPECT_LT(DistanceToPlayer(ball), start - 0.04f);
    rig.world.RunSeconds(0.5);
    EXPECT_FALSE(ball.gameObject().activeSelf()) << "pulled in and merged";
    EXPECT_EQ(rig.number->BallCurrentNo, 64);
}

TEST_F(Magnet, IgnoresTheSameNumberOfAnotherTier) {
    // Thirteen rows make a tier, so row 17 is the player's row 4 one tier up: equal number,
    // different tier.
    game::BallPhysicsInfinite& other = Held(17, 2, 2); // 32A
    const Vec3 at = other.transform().position();
    // Longer than the 0.8 s in which a matching ball at this spot is pulled in and merged.
    rig.world.RunSeconds(1);
    EXPECT_EQ(other.transform().position(), at);
    EXPECT_EQ(rig.magnet->Counter, 0);
    EXPECT_EQ(rig.number->BallCurrentNo, 32);
}

TEST_F(Magnet, ASecondMatchingBallWaitsForTheFirstPull) {
    game::BallPhysicsInfinite& first = Held(4, 2, 2);
    // Gives the first ball time to become the pulled one before a rival exists; placed together,
    // either might be chosen.
    rig.world.RunFrames(2);
    game::BallPhysicsInfinite& second = Held(4, -2, 2);
    const Vec3 at = second.transform().position();
    rig.world.RunSeconds(0.3);
    EXPECT_EQ(second.transform().position(), at) << "one ball at a time";
    EXPECT_GT(rig.magnet->Counter, 1) << "its contacts are counted";
    rig.world.RunSeconds(0.4);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_EQ(rig.number->BallCurrentNo, 64);
    EXPECT_EQ(rig.magnet->Counter, 0) << "the first pull ended; 32 no longer matches 64";
    EXPECT_EQ(second.transform().position(), at);
}

TEST_F(Magnet, ABallDestroyedDuringItsPullDoesNotJamTheMagnet) {
    game::BallPhysicsInfinite& first = Held(4, 2.5f, 0);
    rig.world.RunFrames(2);
    ASSERT_GE(rig.magnet->Counter, 1) << "pulling";
    // This pull can't end in a merge, so the magnet has to let go of a ball that no longer exists.
    rig.world.engine().Destroy(first.gameObject());
    game::BallPhysicsInfinite& second = Held(4, -2.5f, 0);
    rig.world.RunSeconds(1);
    EXPECT_FALSE(second.gameObject().activeSelf()) << "the next ball was pulled";
    // One merge only, 32 + 32; had the destroyed ball counted too, the number would have moved
    // past 64.
    EXPECT_EQ(rig.number->BallCurrentNo, 64);
}

TEST_F(Magnet, TheCountdownEmptiesTheBarAndSwitchesTheMagnetOff) {
    rig.ui->magnetBar->SetActive(true);
    rig.ui->magnetFiller->SetFillAmount(1);
    rig.ball->FillerUsage();
    rig.world.RunSeconds(2.5);
    EXPECT_GT(rig.ui->magnetFiller->fillAmount(), 0);
    EXPECT_LT(rig.ui->magnetFiller->fillAmount(), 1);
    EXPECT_TRUE(rig.ball->Magnet_Trigger->activeSelf());
    // 5.1 s in all, so the bar must run out somewhere between 2.5 s and 5.1 s.
    rig.world.RunSeconds(2.6);
    EXPECT_EQ(rig.ui->magnetFiller->fillAmount(), 0);
    EXPECT_FALSE(rig.ball->Magnet_Trigger->activeSelf());
    EXPECT_FALSE(rig.ui->magnetBar->activeSelf());
    EXPECT_FALSE(rig.ball->MagnetParticle->activeSelf());
}

} // namespace
} // namespace endless_test
