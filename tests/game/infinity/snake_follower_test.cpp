// The player's chain: a part of the number the player had before each merge, inserted right behind the
// leading entry; a drop removes the newest; each part closes on the one ahead after the frame's updates.
#include "tests/game/infinity/EndlessRig.h"

#include <gtest/gtest.h>

namespace endless_test {
namespace {

class Chain : public ::testing::Test {
protected:
    EndlessRig rig;
    void SetUp() override {
        rig.running = false; // the ball stands still; the tests grow the chain by hand
        rig.Start();
    }
    // A merge of the player as the merge rule makes it.
    void Merge() { rig.number->NewBallData(2 * rig.number->BallCurrentNo, rig.number->BallIndex + 1); }
};

TEST_F(Chain, EachMergeAddsThePreviousNumbersPartRightBehindTheLead) {
    EXPECT_TRUE(rig.ChainNames().empty());
    Merge(); // 2 -> 4
    EXPECT_EQ(rig.ChainNames(), std::vector<std::string>{rig.PartName(0)});
    Merge(); // 4 -> 8
    EXPECT_EQ(rig.ChainNames(), (std::vector<std::string>{rig.PartName(1), rig.PartName(0)}));
    Transform& newest = *rig.snake->bodyParts.at(1);
    EXPECT_EQ(newest.parent(), &rig.snake->transform());
    EXPECT_EQ(newest.position(), rig.player->transform().position()) << "made at the player ball";
    EXPECT_EQ(rig.snake->transform().parent(), nullptr) << "the container left the player's root";
}

TEST_F(Chain, ADropRemovesTheNewestPart) {
    Merge();
    Merge();
    Merge();
    GameObject* oldest = &rig.snake->bodyParts.back()->gameObject();
    GameObject* newest = &rig.snake->bodyParts.at(1)->gameObject();
    Ref<GameObject> gone(*newest);
    rig.snake->DeAttachBodyPart();
    EXPECT_EQ(rig.ChainNames(), (std::vector<std::string>{rig.PartName(1), rig.PartName(0)}));
    EXPECT_EQ(&rig.snake->bodyParts.back()->gameObject(), oldest);
    rig.world.RunFrames(1);
    EXPECT_FALSE(gone) << "its object is destroyed";
}

TEST_F(Chain, ThreeMergesAndOneDropLeaveTwoPartsAndTheirTuning) {
    Merge();
    Merge();
    Merge();
    rig.snake->DeAttachBodyPart();
    EXPECT_EQ(rig.snake->bodyParts.size(), 3u);
    EXPECT_NEAR(rig.snake->minDistance, 0.27f, 1e-6f);
    EXPECT_NEAR(rig.ball->ballFwdSpeed, rig.startSpeed + 0.08f, 1e-5f);
}

TEST_F(Chain, AtItsEndsTheOperationsStopWithAnError) {
    Log::Clear();
    rig.world.engine().Guard(rig.snake, "DeAttachBodyPart", [&] { rig.snake->DeAttachBodyPart(); });
    EXPECT_EQ(rig.snake->minDistance, 0.25f) << "stopped before the tuning changed";
    rig.world.engine().Guard(rig.snake, "AddBodyPart", [&] { rig.snake->AddBodyPart(); }); // row 0
    EXPECT_EQ(rig.snake->bodyParts.size(), 1u);
    EXPECT_EQ(Log::Errors().size(), 2u);
}

TEST_F(Chain, PartsCloseOnThePartAheadBelowTheLeadsHeight) {
    rig.snake->speed = 3; // a stiff follow, so the parts have closed in within the frames run here
    Merge();
    Merge();
    Transform& first = *rig.snake->bodyParts.at(1);
    Transform& second = *rig.snake->bodyParts.at(2);
    const Vec3 lead = rig.player->transform().position();
    first.SetPosition(lead + Vec3(1, 3, -2));
    first.SetRotation(Euler(0, 90, 0));
    second.SetPosition(lead + Vec3(-1, 0, -6));
    const float before = Distance(second.position(), first.position());
    rig.world.RunFrames(1);
    EXPECT_LT(first.position().y, lead.y + 3) << "drawn down toward the lead's height";
    EXPECT_LT(Distance(first.position(), lead), Distance(lead + Vec3(1, 3, -2), lead));
    EXPECT_LT(Distance(second.position(), first.position()), before);
    for (int i = 0; i < 300; ++i)
        rig.world.RunFrames(1);
    EXPECT_NEAR(first.position().y, lead.y - 0.025f, 0.02f);
    EXPECT_NEAR(second.position().y, lead.y - 0.025f, 0.02f);
    EXPECT_NEAR(first.position().z, lead.z, 0.02f);
    EXPECT_GT(glm::abs(glm::dot(first.rotation(), rig.player->transform().rotation())), 0.99f)
        << "turned toward the lead";
}

// The factor grows with the distance and the ball's speed and is capped at half the way.
TEST_F(Chain, TheStepIsCappedAtHalfTheWay) {
    Merge();
    Transform& part = *rig.snake->bodyParts.at(1);
    const Vec3 lead = rig.player->transform().position();
    const Vec3 target = lead - Vec3(0, 0.025f, 0);
    part.SetPosition(lead + Vec3(0, -0.025f, -100)); // very far behind
    rig.world.RunFrames(1);
    EXPECT_NEAR(Distance(part.position(), target), 50, 0.5f);
}

TEST_F(Chain, APartAtThePointAheadNeitherMovesNorTurns) {
    Merge();
    Transform& part = *rig.snake->bodyParts.at(1);
    const Vec3 lead = rig.player->transform().position();
    part.SetPosition(lead);
    part.SetRotation(Euler(0, 45, 0));
    const Quat turned = part.rotation();
    rig.world.RunFrames(1);
    EXPECT_EQ(part.position(), lead);
    EXPECT_EQ(part.rotation(), turned);
}

} // namespace
} // namespace endless_test
