// The pickups in endless mode: the same offers act on the endless player ball and its manager, with the
// endless reward events.
#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/InfiniteModeManager.h"
#include "tests/game/common/PickupRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pickup_test {
namespace {

// An endless player ball resting at x = 10, where the level ball never goes, with a pickup around it.
class EndlessPickupTest : public ::testing::Test {
protected:
    static constexpr float kX = 10;
    static constexpr int kSkin = 2;

    void Start(bool magnet) {
        rig.rolling = false;
        rig.place = [this, magnet](PickupRig& r) {
            r.data().ModeNum = 1;
            BuildEndlessBall(r);
            GameObject& volume = magnet ? r.MagnetPickup(0).gameObject() : r.SkinPickup(0).gameObject();
            volume.transform().SetPosition({kX, 1, 0});
            pickup = &volume;
        };
        rig.Start();
        ASSERT_TRUE(rig.RunUntil([&] { return rig.RewardedShows() > 0; }, 1))
            << "the pickup asked for no advert";
        ASSERT_TRUE(rig.kit.recorders.ads().Complete());
        ASSERT_TRUE(rig.kit.recorders.ads().Close()); // the game hears of the reward with its focus back
        rig.world.RunFrames(1);
    }

    void BuildEndlessBall(PickupRig& r) {
        manager = &r.kit.BuildEndlessManager();
        manager->BallSkin_No = kSkin;
        const content::infinity::EndlessPlayerRig player = r.kit.BuildEndlessPlayer(*manager);
        player.root->transform().SetPosition({kX, 0.5f, 0});
        player.root->SetActive(true);
        ball = player.controller;
        ball->magnetBar = r.ui->magnetBar;
        ball->magnetFiller = r.ui->magnetFiller;
    }

    PickupRig rig;
    game::InfiniteModeManager* manager = nullptr;
    game::BallControllerInfinite* ball = nullptr;
    GameObject* pickup = nullptr;
};

TEST_F(EndlessPickupTest, TheMagnetRunsOnTheEndlessBall) {
    Start(/*magnet=*/true);
    EXPECT_TRUE(ball->Magnet_Trigger->activeSelf());
    EXPECT_TRUE(ball->MagnetParticle->activeSelf());
    EXPECT_FALSE(rig.magnetVolume->activeSelf()) << "the level ball's magnet stays off";
    EXPECT_FALSE(pickup->activeSelf());
    EXPECT_TRUE(Contains(rig.Reported(), game::Magnet::kEndlessRewardEvent));
    EXPECT_EQ(rig.CustomEvents().back(), game::Magnet::kEndlessRewardEvent);
    // The endless controller's countdown switches it off after the fill and 5 s.
    EXPECT_TRUE(rig.RunUntil([&] { return !ball->Magnet_Trigger->activeSelf(); }, 5.5));
    EXPECT_FALSE(ball->MagnetParticle->activeSelf());
    EXPECT_FALSE(rig.ui->magnetBar->activeSelf());
}

TEST_F(EndlessPickupTest, TheSkinDressesTheEndlessBall) {
    Start(/*magnet=*/false);
    const int offered = pickup->GetComponent<game::SkinTrigger>()->RandomSkinNo;
    ASSERT_NE(offered, kSkin);
    EXPECT_TRUE(ball->BallSkin[std::size_t(offered)]->activeSelf());
    EXPECT_FALSE(ball->BallSkin[kSkin]->activeSelf());
    EXPECT_EQ(manager->BallSkin_No, offered);
    EXPECT_TRUE(ball->BallSkinChangeParticle->activeSelf());
    EXPECT_EQ(rig.manager->BallSkin_No, rig.storedSkin) << "the level loader's skin is not touched";
    EXPECT_TRUE(Contains(rig.Reported(), game::SkinTrigger::kEndlessRewardEvent));
    EXPECT_EQ(rig.CustomEvents().back(), game::SkinTrigger::kEndlessRewardEvent);
}

} // namespace
} // namespace pickup_test
