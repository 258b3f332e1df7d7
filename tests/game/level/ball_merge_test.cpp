// Merging on contact: equal numbers below 2048 merge into one ball of double the number, the player
// keeps its place, grows with a pop and speeds up; everything else leaves both balls alone.
#include "tests/game/level/HazardRig.h"

#include <gtest/gtest.h>

namespace hazard_test {
namespace {

// The floor box is centred at y = -0.5 and 1 high, so its top is y = 0; half the row's scale above
// that, the ball touches the floor without falling or overlapping it.
Vec3 RestingAt(int row, float x, float z) {
    return {x, 0.5f * RowScale(row), z};
}

// Rows index the ball table and row r carries the number 2 << r, so row 0 is 2, row 9 is 1024 and
// row 10 is 2048.
struct MergeCase {
    const char* name;
    int playerRow;
    int looseRow;
    bool merges;
};

class PlayerMergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(PlayerMergeTest, MergesOnlyEqualNumbersBelow2048) {
    const MergeCase c = GetParam();
    HazardRig rig;
    rig.playerRow = c.playerRow;
    game::BallPhysics* loose = nullptr;
    // Start() builds the scene and runs this callback, so `loose` is null until then; the row and
    // position must be settled before the call.
    rig.place = [&](HazardRig& r) { loose = &r.LooseBall(c.looseRow, RestingAt(c.looseRow, 0, 3)); };
    rig.Start();
    const float startZ = loose->transform().position().z;
    rig.world.RunSeconds(1);

    // A merge moves the player one row on: from row 9 it reaches row 10, and 2 << 10 = 2048. In
    // the other cases the row must stay as it was.
    const int row = c.merges ? c.playerRow + 1 : c.playerRow;
    EXPECT_EQ(rig.number->BallIndex, row);
    EXPECT_EQ(rig.number->BallCurrentNo, 2 << row);
    EXPECT_EQ(rig.number->BallScale, RowScale(row));
    // A row owns the first two slots; the third must survive the swap of materials.
    EXPECT_EQ(rig.number->Ballbody->sharedMaterials,
              (std::vector<MaterialRef>{rig.Row(row).BallColorMat, rig.Row(row).BallNoMat, rig.keptSlot}));
    EXPECT_EQ(loose->gameObject().activeSelf(), !c.merges);
    EXPECT_EQ(rig.SoundCount("hitSound"), c.merges ? 1 : 0);
    EXPECT_EQ(rig.spark->playCount(), c.merges ? 1 : 0);
    EXPECT_FLOAT_EQ(rig.ball->ballFwdSpeed, HazardRig::Speed() + (c.merges ? 0.04f : 0));
    EXPECT_EQ(rig.tally().playerMerges, c.merges ? 1 : 0);
    if (!c.merges) {
        EXPECT_GT(loose->transform().position().z, startZ + 1) << "the player pushed it along";
    }
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

// gtest builds the test names from these strings, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Contacts, PlayerMergeTest,
                         ::testing::Values(MergeCase{"Player1024MeetsLoose1024", 9, 9, true},
                                           MergeCase{"Player2MeetsLoose2", 0, 0, true},
                                           MergeCase{"Player2048MeetsLoose2048", 10, 10, false},
                                           MergeCase{"Player8MeetsLoose4", 2, 1, false},
                                           MergeCase{"Player4MeetsLoose8", 1, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BallMerge, ThePlayerPopsFromTheLooseBallsSizeToHalfAboveItsNewOneAndSettles) {
    HazardRig rig;
    rig.playerRow = 3;
    rig.place = [](HazardRig& r) { r.LooseBall(3, RestingAt(3, 0, 3)); };
    rig.Start();
    Transform& body = rig.number->Ballbody->transform();
    // The engine time of the merge starts the clock for the pop below; row 3 is 16, so the merged
    // number is 32.
    const auto merged = rig.RunUntil([&] { return rig.number->BallCurrentNo == 32; });
    ASSERT_TRUE(merged);
    EXPECT_NEAR(body.localScale().x, RowScale(3), 0.1f) << "the pop starts from the pre-merge size";

    // The size is sampled after every frame for 0.125 s, and the tolerance below allows for a top
    // that falls between two frames.
    float peak = 0;
    while (rig.world.engine().time() < *merged + 0.125) {
        rig.world.RunFrames(1);
        peak = std::max(peak, body.localScale().x);
    }
    EXPECT_NEAR(peak, RowScale(4) + 0.5f, 0.02f);
    rig.world.RunSeconds(0.25);
    // An exact comparison: the pop must end on the row's scale, not just come near it.
    EXPECT_EQ(body.localScale(), Vec3(RowScale(4)));
}

TEST(BallMerge, TwoLooseBallsOfOneNumberBecomeOneOfDouble) {
    HazardRig rig;
    game::BallPhysics *a = nullptr, *b = nullptr;
    // At x = -3 the pair lies beside the player's path. The centres start 3 apart, so at 4 units a
    // second they meet in under 0.75 s, well within the run.
    rig.place = [&](HazardRig& r) {
        a = &r.LooseBall(3, RestingAt(3, -3, 10));
        b = &r.LooseBall(3, RestingAt(3, -3, 13));
    };
    rig.Start();
    a->GetComponent<Rigidbody>()->velocity = {0, 0, 4};
    rig.world.RunSeconds(1.5);

    // Either ball may be the survivor, so the checks below follow whichever is still active.
    ASSERT_NE(a->gameObject().activeSelf(), b->gameObject().activeSelf()) << "exactly one survives";
    game::BallPhysics& survivor = a->gameObject().activeSelf() ? *a : *b;
    EXPECT_EQ(survivor.BallCurrentNo, 32);
    EXPECT_EQ(survivor.BallIndex, 4);
    EXPECT_EQ(survivor.Ballbody->transform().localScale(), Vec3(RowScale(4)));
    EXPECT_EQ(survivor.Ballbody->sharedMaterials.at(0), rig.Row(4).BallColorMat);
    EXPECT_EQ(rig.tally().looseMerges, 1);
    EXPECT_EQ(rig.tally().playerMerges, 0);
    EXPECT_EQ(rig.SoundCount("hitSound"), 0) << "only the player's merges are heard";
    EXPECT_FLOAT_EQ(rig.ball->ballFwdSpeed, HazardRig::Speed());
    EXPECT_EQ(rig.number->BallCurrentNo, 2);
}

// No loose ball is placed, so the materials of row 5 can't come from a merge.
TEST(BallMerge, ABallTakesItsRowsLookOnCreationAndKeepsItsOtherSlots) {
    HazardRig rig;
    rig.playerRow = 5;
    rig.Start();
    EXPECT_EQ(rig.number->Ballbody->sharedMaterials,
              (std::vector<MaterialRef>{rig.Row(5).BallColorMat, rig.Row(5).BallNoMat, rig.keptSlot}));
}

TEST(BallMerge, ObjectsNotTaggedBallNeverMerge) {
    HazardRig rig;
    game::BallPhysics* untagged = nullptr;
    rig.place = [&](HazardRig& r) {
        // Same row and place as the Player2MeetsLoose2 case, which does merge; the tag is the one
        // difference.
        untagged = &r.LooseBall(0, RestingAt(0, 0, 3));
        untagged->gameObject().tag = "Untagged";
    };
    rig.Start();
    rig.world.RunSeconds(1);
    EXPECT_TRUE(untagged->gameObject().activeSelf());
    EXPECT_EQ(rig.number->BallCurrentNo, 2);
    EXPECT_GT(untagged->transform().position().z, 4) << "the player pushed it along";
}

} // namespace
} // namespace hazard_test
