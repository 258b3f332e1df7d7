#include "platform/tween/TweenSystem.h"
#include "tests/game/level/LevelRig.h"

#include <gtest/gtest.h>

using namespace level_test;
using testing_support::TestWorld;

namespace {

constexpr int kSkin = 2;
constexpr int kIndex = 3; // ball 16

constexpr float kBodyScale = 1.4f; // unlike the row's scale, so that a copy shows which of the two it took

RigOptions FinishAhead(bool tiles) {
    RigOptions o;
    o.tileFinale = tiles;
    o.finishZ = 3;
    o.endPoint = {0.5f, 0.5f, 5};
    o.skin = kSkin;
    return o;
}

float RowScale(int row) {
    return testing_support::ShippedGamePlayData().balls.at(std::size_t(row)).scale;
}

// Rolls the dressed player (16 at its row's scale, its body scaled otherwise) into the finish volume and
// stops in the frame of the hand-off.
void RollIntoFinish(TestWorld& world, LevelRig& rig) {
    rig.number->BallIndex = kIndex;
    rig.number->BallCurrentNo = 16;
    rig.number->BallScale = RowScale(kIndex);
    rig.number->Ballbody->transform().SetLocalScale(Vec3(kBodyScale));
    rig.LoadAndRoll();
    for (int frame = 0; frame < 120 && !rig.ball->finishTime(); ++frame)
        world.RunFrames(1);
    ASSERT_TRUE(rig.ball->finishTime().has_value());
}

void ExpectOnlySkin(const std::vector<Ref<GameObject>>& skins, int shown) {
    for (int i = 0; i < int(skins.size()); ++i)
        EXPECT_EQ(skins[i]->activeSelf(), i == shown) << skins[i]->name;
}

void ExpectRowMaterials(const LevelRig& rig, const MeshRenderer& renderer, int row) {
    ASSERT_EQ(renderer.sharedMaterials.size(), 3u);
    EXPECT_EQ(renderer.sharedMaterials[0], rig.manager->_BallsInfo[row].BallColorMat);
    EXPECT_EQ(renderer.sharedMaterials[1], rig.manager->_BallsInfo[row].BallNoMat);
    EXPECT_EQ(renderer.sharedMaterials[2], rig.keptSlot);
}

// Still in the first row's look, as the builder made it.
void ExpectUndressed(const LevelRig& rig, const MeshRenderer& renderer) {
    EXPECT_EQ(renderer.sharedMaterials[0], rig.manager->_BallsInfo[0].BallColorMat);
}

// At the hand-off: the volume is spent, the run stops, the HUD goes at once, and the ball then travels
// to the end point in 1 s and leaves the scene to the finale.
void ExpectHandOffSteps(TestWorld& world, LevelRig& rig) {
    EXPECT_FALSE(rig.finish->activeSelf());
    EXPECT_FALSE(rig.ball->IsStartGame);
    EXPECT_FALSE(rig.ui->GamePlayScreen->activeSelf());
    EXPECT_GT(Distance(rig.player->transform().position(), rig.level->EndPos->position()), 3);
    world.RunSeconds(0.9);
    EXPECT_TRUE(rig.player->activeSelf());
    // Then the finale's sequence takes over.
    world.RunSeconds(0.2);
    EXPECT_FALSE(rig.player->activeSelf());
    EXPECT_LT(Distance(rig.player->transform().position(), rig.level->EndPos->position()), 1e-3f);
    EXPECT_TRUE(Log::Errors().empty()) << FirstError();
}

TEST(FinishHandOff, GlassWallFinaleGetsThePlayersNumberLookAndSkin) {
    TestWorld world;
    LevelRig rig(world, FinishAhead(false));
    RollIntoFinish(world, rig);
    const game::FinishScenario& f = *rig.glass;
    EXPECT_EQ(f.BallCurrentNo, 16);
    EXPECT_EQ(f.CurrentBallIndex, kIndex);
    ExpectRowMaterials(rig, *f.Ball->GetComponent<MeshRenderer>(), kIndex);
    EXPECT_EQ(f.Ball->localScale(), Vec3(RowScale(kIndex))); // the player's BallScale
    ExpectOnlySkin(f.Ball1_Skins, kSkin);
    ExpectOnlySkin(f.Ball2_Skins, kSkin);
    ExpectRowMaterials(rig, *f.EndBall->GetComponent<MeshRenderer>(), kIndex);
    EXPECT_EQ(f.EndBall->transform().localScale(), Vec3(kBodyScale)); // the player's first child's scale
    ExpectOnlySkin(f.EndBallScreen, kSkin);

    // The other finale of the level is never touched.
    EXPECT_EQ(rig.tiles->BallCurrentNo, 0);
    EXPECT_EQ(rig.tiles->CurrentBallIndex, 1);
    ExpectUndressed(rig, *rig.tiles->Ball->GetChild(0).gameObject().GetComponent<MeshRenderer>());
    ExpectOnlySkin(rig.tiles->Ball1_Skins, -1);
    ExpectHandOffSteps(world, rig);
}

TEST(FinishHandOff, TileFinaleGetsThePlayersNumberLookAndSkin) {
    TestWorld world;
    LevelRig rig(world, FinishAhead(true));
    RollIntoFinish(world, rig);
    const game::FinishScenario2& f = *rig.tiles;
    EXPECT_EQ(f.BallCurrentNo, 16);
    EXPECT_EQ(f.CurrentBallIndex, kIndex);
    ExpectRowMaterials(rig, *f.Ball->GetChild(0).gameObject().GetComponent<MeshRenderer>(), kIndex);
    EXPECT_EQ(f.Ball->localScale(), Vec3(RowScale(kIndex)));
    ExpectOnlySkin(f.Ball1_Skins, kSkin);

    EXPECT_EQ(rig.glass->BallCurrentNo, 0);
    EXPECT_EQ(rig.glass->CurrentBallIndex, 1);
    ExpectUndressed(rig, *rig.glass->Ball->GetComponent<MeshRenderer>());
    ExpectUndressed(rig, *rig.glass->EndBall->GetComponent<MeshRenderer>());
    ExpectOnlySkin(rig.glass->Ball1_Skins, -1);
    ExpectOnlySkin(rig.glass->EndBallScreen, -1);
    ExpectHandOffSteps(world, rig);
}

TEST(FinishHandOff, HappensOnceEvenWhenTwoCollidersOfTheBallEnterTogether) {
    TestWorld world;
    LevelRig rig(world, FinishAhead(false));
    auto& outer = rig.player->AddComponent<SphereCollider>();
    outer.isTrigger = true;
    outer.radius = 0.5f;
    auto& tweens = world.engine().System<tween::TweenSystem>();
    RollIntoFinish(world, rig);
    const double at = *rig.ball->finishTime();
    EXPECT_EQ(tweens.activeCount(), 1u); // one move to the end point
    world.RunSeconds(0.5);
    EXPECT_EQ(*rig.ball->finishTime(), at);
    EXPECT_EQ(tweens.activeCount(), 1u);
}

TEST(FinishHandOff, IgnoresVolumesNotTaggedFinish) {
    TestWorld world;
    LevelRig rig(world, FinishAhead(false));
    rig.finish->tag = "Untagged";
    rig.LoadAndRoll();
    world.RunSeconds(1.5);
    EXPECT_FALSE(rig.ball->finishTime());
    EXPECT_TRUE(rig.ball->IsStartGame);
    EXPECT_TRUE(rig.ui->GamePlayScreen->activeSelf());
    EXPECT_TRUE(rig.finish->activeSelf());
}

} // namespace
