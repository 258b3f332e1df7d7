// The skin pickup: it offers one skin other than the first; the reward dresses the player ball in it
// for the rest of the run, and a restart shows the stored skin again.
#include "tests/game/common/PickupRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace pickup_test {
namespace {

// Gives the index of the one active skin, -1 when none is active and -2 when several are. Neither
// special value equals a valid skin number, so a comparison with an expected skin also fails on a
// bare ball or on two skins shown at once.
int ShownSkin(const std::vector<Ref<GameObject>>& skins) {
    int shown = -1;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        if (!skins[i]->activeSelf()) continue;
        if (shown >= 0) return -2; // more than one
        shown = int(i);
    }
    return shown;
}

TEST(SkinPickupOfferTest, NineSkinsOfferEachOfOneToEightAndNeverTheFirst) {
    PickupRig rig;
    std::vector<game::SkinTrigger*> pickups;
    rig.rolling = false;
    // With 200 offers, a draw that can give all eight numbers is very unlikely to miss one.
    rig.place = [&pickups](PickupRig& r) {
        for (int i = 0; i < 200; ++i)
            pickups.push_back(&r.SkinPickup(20 + float(i)));
    };
    rig.Start();
    rig.world.RunFrames(1);
    std::set<int> offered;
    for (game::SkinTrigger* pickup : pickups) {
        ASSERT_GE(pickup->RandomSkinNo, 1);
        ASSERT_LE(pickup->RandomSkinNo, 8);
        ASSERT_EQ(ShownSkin(pickup->Skins), pickup->RandomSkinNo) << "only the offered preview shows";
        offered.insert(pickup->RandomSkinNo);
    }
    // The range checks above allow only 1 to 8, so eight distinct values mean that each number was
    // offered.
    EXPECT_EQ(offered.size(), 8u);
}

class SkinPickupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback has to be set before Start, and SetUp then runs frames until the pickup has
        // asked for its rewarded advert. Each test therefore begins with that advert open and
        // unanswered.
        rig.place = [this](PickupRig& r) { pickup = &r.SkinPickup(3); };
        rig.Start();
        ASSERT_TRUE(rig.RunUntil([&] { return rig.RewardedShows() > 0; }, 2))
            << "the pickup asked for no advert";
        offered = pickup->RandomSkinNo;
        // If the offer equalled the stored skin, a dressed ball could not be told from an
        // untouched one.
        ASSERT_NE(offered, rig.storedSkin) << "pick a seed whose offer differs from the stored skin";
    }

    PickupRig rig;
    game::SkinTrigger* pickup = nullptr;
    int offered = 0;
};

TEST_F(SkinPickupTest, TheRewardDressesTheBallForTheRunOnly) {
    EXPECT_FALSE(pickup->GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(ShownSkin(rig.ball->BallSkin), rig.storedSkin);
    // Completing the advert earns the reward and closing it returns the focus; the checks before
    // this point show that the ball is still in its stored skin.
    ASSERT_TRUE(rig.kit.recorders.ads().Complete());
    ASSERT_TRUE(rig.kit.recorders.ads().Close()); // the reward reaches the game with its focus back
    rig.world.RunFrames(1);

    EXPECT_EQ(ShownSkin(rig.ball->BallSkin), offered);
    EXPECT_EQ(rig.manager->BallSkin_No, offered);
    EXPECT_TRUE(rig.skinChange->activeSelf());
    EXPECT_FALSE(pickup->gameObject().activeSelf());
    EXPECT_EQ(rig.SoundCount("SkinPickSound"), 1);
    const std::string event = "M_2048_BallSkin_Ramp_Rwrd_Ad_LvlNum_3";
    const auto reported = rig.Reported();
    EXPECT_NE(std::find(reported.begin(), reported.end(), event), reported.end());
    EXPECT_EQ(rig.CustomEvents().back(), event);
    EXPECT_EQ(rig.world.store().GetInt("CurrentBall", -1), rig.storedSkin) << "the stored selection stays";

    // The restart must forget the run's skin both in what is shown and in BallSkin_No.
    rig.Restart();
    EXPECT_EQ(ShownSkin(rig.ball->BallSkin), rig.storedSkin);
    EXPECT_EQ(rig.manager->BallSkin_No, rig.storedSkin);
}

TEST_F(SkinPickupTest, WithoutARewardTheBallKeepsItsSkin) {
    // Closing without completing earns nothing, so the pickup object stays active and its sound is
    // not played.
    ASSERT_TRUE(rig.kit.recorders.ads().Close());
    rig.world.RunSeconds(1);
    EXPECT_EQ(ShownSkin(rig.ball->BallSkin), rig.storedSkin);
    EXPECT_TRUE(pickup->gameObject().activeSelf());
    EXPECT_EQ(rig.SoundCount("SkinPickSound"), 0);
    // The count is still one after a further second, so the pickup does not ask again by itself.
    EXPECT_EQ(rig.RewardedShows(), 1u);
}

} // namespace
} // namespace pickup_test
