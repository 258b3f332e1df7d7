// The magnet volume reaches 3 units around the player ball. What it overlaps must not count as touching
// the ball: spikes, the finish volume and pickups act only when the ball itself reaches them.
#include "tests/game/common/PickupRig.h"

#include <gtest/gtest.h>

namespace pickup_test {
namespace {

class MagnetReachTest : public ::testing::Test {
protected:
    // The player stands at its start with spikes and the finish volume 1.5 and 2 units ahead of its surface
    // and a skin pickup behind it, all well within the magnet's reach, and the magnet on.
    void StandBesideHazards(bool magnetOwnBody = true) {
        rig.rolling = false;
        rig.magnetOwnBody = magnetOwnBody;
        rig.place = [this](PickupRig& r) {
            spikes = &r.Volume("Spikes", 2);
            spikes->tag = "Obstacle";
            finish = &r.Volume("Finish", 2.5f, 4);
            finish->tag = "Finish";
            r.SkinPickup(-3); // behind the ball, its box 1.9 beyond the ball's surface
        };
        rig.Start();
        rig.magnetVolume->SetActive(true);
        rig.world.RunSeconds(0.5);
    }

    PickupRig rig;
    GameObject* spikes = nullptr;
    GameObject* finish = nullptr;
};

TEST_F(MagnetReachTest, SpikesAndTheFinishWithinTheMagnetsReachDoNotActOnTheBall) {
    StandBesideHazards();
    EXPECT_EQ(rig.number->BallCurrentNo, 8);
    EXPECT_TRUE(spikes->CompareTag("Obstacle"));
    EXPECT_TRUE(finish->activeSelf());
    EXPECT_FALSE(rig.ball->finishTime());
    EXPECT_EQ(rig.RewardedShows(), 0u) << "a pickup within its reach is not touched either";
}

TEST_F(MagnetReachTest, TheBallItselfStillMeetsThem) {
    StandBesideHazards();
    rig.ball->IsStartGame = true;
    ASSERT_TRUE(rig.RunUntil([&] { return rig.number->BallCurrentNo == 4; }, 1));
    EXPECT_FALSE(spikes->CompareTag("Obstacle"));
    EXPECT_TRUE(rig.RunUntil([&] { return rig.ball->finishTime().has_value(); }, 1));
}

// Why the volume is a body of its own: on the player's body its overlaps reach the player's handlers.
TEST_F(MagnetReachTest, OnThePlayersOwnBodyTheVolumeWouldActFromAfar) {
    StandBesideHazards(/*magnetOwnBody=*/false);
    EXPECT_EQ(rig.number->BallCurrentNo, 4);
    EXPECT_TRUE(rig.ball->finishTime());
}

} // namespace
} // namespace pickup_test
