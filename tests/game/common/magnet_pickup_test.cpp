// The magnet pickup: touched, it asks for a rewarded video; the reward switches the magnet on for the
// 0.25 s fill and the 5 s countdown of the magnet bar.
#include "tests/game/common/PickupRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pickup_test {
namespace {

class MagnetPickupTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.place = [this](PickupRig& r) { pickup = &r.MagnetPickup(3); };
        rig.Start();
    }

    // Until the player ball has touched the pickup.
    void ReachPickup() {
        ASSERT_TRUE(rig.RunUntil([&] { return rig.RewardedShows() > 0; }, 2))
            << "the pickup asked for no advert";
    }

    bool MagnetOn() const {
        return rig.magnetVolume->activeSelf() && rig.magnetParticle->activeSelf() &&
               rig.ui->magnetBar->activeSelf();
    }

    PickupRig rig;
    game::Magnet* pickup = nullptr;
};

TEST_F(MagnetPickupTest, TouchingItAsksForOneAdvertAndClosesTheOffer) {
    ReachPickup();
    EXPECT_EQ(rig.RewardedShows(), 1u);
    EXPECT_FALSE(pickup->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(pickup->gameObject().activeSelf()) << "it stays in view while the advert runs";
    EXPECT_FALSE(MagnetOn());
}

TEST_F(MagnetPickupTest, TheRewardRunsTheMagnetForTheFillAndTheCountdown) {
    ReachPickup();
    ASSERT_TRUE(rig.kit.recorders.ads().Complete());
    ASSERT_TRUE(rig.kit.recorders.ads().Close()); // the reward reaches the game with its focus back
    rig.world.RunFrames(1);
    const double granted = rig.world.engine().time();
    EXPECT_TRUE(MagnetOn());
    EXPECT_FALSE(pickup->gameObject().activeSelf());
    EXPECT_EQ(rig.SoundCount("magnitPickSound"), 1);
    EXPECT_TRUE(Contains(rig.Reported(), "M_2048_Magnet_Ramp_Rwrd_LvlNum_3"));
    EXPECT_EQ(rig.CustomEvents().back(), "M_2048_Magnet_Ramp_Rwrd_LvlNum_3");

    // The bar fills in 0.25 s, then runs down over 5 s; the magnet goes off when it is empty.
    const auto full = rig.RunUntil([&] { return rig.ui->magnetFiller->fillAmount() >= 1; }, 1);
    ASSERT_TRUE(full);
    EXPECT_NEAR(*full - granted, game::BallControllerBase::kMagnetFillSeconds, 0.05);
    const auto off = rig.RunUntil([&] { return !rig.magnetVolume->activeSelf(); }, 7);
    ASSERT_TRUE(off);
    EXPECT_NEAR(*off - granted, game::BallControllerBase::kMagnetFillSeconds + 5, 0.05);
    EXPECT_FALSE(rig.ui->magnetBar->activeSelf());
    EXPECT_FALSE(rig.magnetParticle->activeSelf());
    EXPECT_FLOAT_EQ(rig.ui->magnetFiller->fillAmount(), 0);
}

TEST_F(MagnetPickupTest, WithoutARewardItStaysInViewAndInert) {
    ReachPickup();
    ASSERT_TRUE(rig.kit.recorders.ads().Close());
    rig.world.RunSeconds(2);
    EXPECT_FALSE(MagnetOn());
    EXPECT_TRUE(pickup->gameObject().activeSelf());
    EXPECT_EQ(rig.SoundCount("magnitPickSound"), 0);
    EXPECT_EQ(rig.RewardedShows(), 1u);
    EXPECT_FALSE(Contains(rig.Reported(), "M_2048_Magnet_Ramp_Rwrd_LvlNum_3"));
}

TEST_F(MagnetPickupTest, ARewardThatArrivesAfterARestartGrantsNothing) {
    ReachPickup();
    rig.Restart();
    Log::Clear();
    ASSERT_TRUE(rig.kit.recorders.ads().Complete());
    ASSERT_TRUE(rig.kit.recorders.ads().Close()); // the reward reaches the game with its focus back
    rig.world.RunFrames(2);
    EXPECT_FALSE(MagnetOn());
    EXPECT_EQ(rig.SoundCount("magnitPickSound"), 0);
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

} // namespace
} // namespace pickup_test
