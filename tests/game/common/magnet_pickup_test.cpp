// The magnet pickup: touched, it asks for a rewarded video; the reward switches the magnet on for the
// 0.25 s fill and the 5 s countdown of the magnet bar.
#include "tests/game/common/PickupRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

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

// The reward's steps run in order, its telemetry after the volume and its effect are on and before the
// bar: a reference missing at one step stops the reward there, with what came before it done.
TEST(MagnetReward, LogsItsEventsBetweenTheMagnetAndItsBar) {
    struct Case {
        const char* missing;
        std::function<void(game::BallController&)> remove;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"effect", [](game::BallController& c) { c.MagnetParticle = {}; }, false},
        {"bar", [](game::BallController& c) { c.magnetBar = {}; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("without the ") + c.missing);
        PickupRig fresh;
        fresh.place = [](PickupRig& r) { r.MagnetPickup(3); };
        fresh.Start();
        ASSERT_TRUE(fresh.RunUntil([&] { return fresh.RewardedShows() > 0; }, 2));
        c.remove(*fresh.ball);
        Log::Clear();
        ASSERT_TRUE(fresh.kit.recorders.ads().Complete());
        ASSERT_TRUE(fresh.kit.recorders.ads().Close());
        fresh.world.RunFrames(1);
        EXPECT_EQ(Log::Errors().size(), 1u) << "the missing reference stops the reward";
        EXPECT_TRUE(fresh.magnetVolume->activeSelf()) << "the volume comes on first";
        EXPECT_EQ(Contains(fresh.Reported(), "M_2048_Magnet_Ramp_Rwrd_LvlNum_3"), c.logged);
        EXPECT_EQ(Contains(fresh.CustomEvents(), "M_2048_Magnet_Ramp_Rwrd_LvlNum_3"), c.logged);
        EXPECT_FALSE(fresh.ui->magnetBar->activeSelf());
    }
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
