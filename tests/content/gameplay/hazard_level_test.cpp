// The hazards of the level files: how they are read (and refused), and what the builder places.
#include "content/Game.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HazardBuild.h"
#include "game/common/FailTrigger.h"
#include "game/level/BallPhysics.h"
#include "game/level/BallTrigger.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/content/gameplay/HazardFile.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using namespace content::gameplay;
using testing_support::TestWorld;

namespace {

// 60 straight, a curve shifting the centre line by -3 over 16, then 40 straight.
Level TestLevel(nlohmann::json hazards) {
    // Length and width set the limits that the error messages quote: 60 + 16 + 40 = 116 is the end
    // of the track, and a width of 5 allows x from -2.5 to 2.5. ReadTestHazards reports the same
    // limits, so the two have to be changed together.
    Level level;
    level.file = "levels/test.json";
    level.width = 5;
    // Each section gives its length, then whether it is curved, its shift and its camera; the
    // straight ones leave the rest at their defaults.
    level.sections = {{60}, {16, true, -3, CurveCamera::Turn}, {40}};
    level.hazards = ReadTestHazards(std::move(hazards));
    return level;
}

TEST(HazardFile, RefusesBadEntriesNamingThePathAndTheFault) {
    // A single hazard entry and the complete message it must be refused with.
    struct Case {
        nlohmann::json hazard;
        std::string error;
    };
    // Most entries have a single fault next to otherwise valid members. 4096 is a power of two but
    // lies past the last row, 2048. The edge starts on the track, yet 100 + 20 = 120 runs past
    // 116. A held ball must lie strictly beyond its gate, so z = 30 at a gate of 30 is refused.
    const std::vector<Case> cases = {
        {{{"kind", "lava"}, {"z", 3}},
         "levels/test.json: $.hazards[0].kind: expected \"ball\", \"spikes\", \"glass\", \"release\", "
         "\"edge\", \"magnet\" or \"skin\", found \"lava\""},
        {{{"kind", "ball"}, {"number", 6}, {"x", 0}, {"z", 3}},
         "levels/test.json: $.hazards[0].number: expected a ball number 2, 4, 8 ... 2048, found 6"},
        {{{"kind", "ball"}, {"number", 4096}, {"x", 0}, {"z", 3}},
         "levels/test.json: $.hazards[0].number: expected a ball number 2, 4, 8 ... 2048, found 4096"},
        {{{"kind", "ball"}, {"number", 2}, {"x", 2.6}, {"z", 3}},
         "levels/test.json: $.hazards[0].x: expected a number in [-2.5, 2.5], found 2.6"},
        {{{"kind", "ball"}, {"number", 2}, {"x", 0}, {"z", 117}},
         "levels/test.json: $.hazards[0].z: expected a number in [0, 116], found 117"},
        {{{"kind", "ball"}, {"number", 2}, {"x", 0}, {"z", 3}, {"colour", "red"}},
         "levels/test.json: $.hazards[0]: unknown member \"colour\""},
        {{{"kind", "ball"}, {"number", 2}, {"x", 0}, {"z", 3}, {"height", 21}},
         "levels/test.json: $.hazards[0].height: expected a number in [0, 20], found 21"},
        {{{"kind", "spikes"}, {"x", 0}, {"z", 3}},
         "levels/test.json: $.hazards[0]: missing member \"width\""},
        {{{"kind", "spikes"}, {"x", 0}, {"z", 3}, {"width", 0}},
         "levels/test.json: $.hazards[0].width: expected a number above 0"},
        {{{"kind", "release"}, {"z", 30}, {"held", nlohmann::json::array()}},
         "levels/test.json: $.hazards[0].held: a release gate holds at least one ball"},
        {{{"kind", "release"}, {"z", 30}, {"held", {{{"number", 4}, {"x", 1}, {"z", 30}}}}},
         "levels/test.json: $.hazards[0].held[0].z: a held ball lies beyond its gate (z > 30), found 30"},
        {{{"kind", "edge"}, {"z", 100}, {"length", 20}},
         "levels/test.json: $.hazards[0].length: the stretch runs to z = 120, beyond the end of the track at "
         "116"},
        {{{"kind", "glass"}, {"z", 3}, {"x", 1}}, "levels/test.json: $.hazards[0]: unknown member \"x\""},
    };
    for (const Case& c : cases) {
        try {
            // The braces put the one entry into an array, which is why the expected paths start
            // with $.hazards[0].
            ReadTestHazards({c.hazard});
            // Reached only if nothing was thrown, so an entry that is wrongly accepted fails the
            // test by name.
            ADD_FAILURE() << "accepted " << c.hazard.dump();
        } catch (const DataError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
    try {
        // Here each inner list is a pair that starts with a string, so the JSON library makes one
        // object out of them and not an array. The reader has to refuse that before it looks at
        // any entry.
        ReadTestHazards({{"kind", "glass"}, {"z", 3}});
        ADD_FAILURE() << "accepted a hazards object";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("levels/test.json: $.hazards: expected an array", 0), 0u)
            << e.what();
    }
}

TEST(HazardFile, ReadsEveryKind) {
    // The entries also touch the limits that are still allowed: 2048 is the highest ball, and the
    // edge runs from 0 to exactly 116, the end of the track.
    const Level level = TestLevel({
        {{"kind", "ball"}, {"number", 2048}, {"x", -1}, {"z", 5}},
        {{"kind", "spikes"}, {"x", 0.5}, {"z", 10}, {"width", 2}},
        {{"kind", "glass"}, {"z", 20}},
        {{"kind", "release"}, {"z", 30}, {"held", {{{"number", 8}, {"x", 1}, {"z", 34}, {"height", 2}}}}},
        {{"kind", "edge"}, {"z", 0}, {"length", 116}},
    });
    const Hazards& h = level.hazards;
    ASSERT_EQ(h.balls.size(), 1u);
    // The reader turns a ball's number into its table row: 2048 is 2 << 10, so row 10, and the
    // held 8 below is 2 << 2, so row 2.
    EXPECT_EQ(h.balls[0].row, 10);
    EXPECT_EQ(h.balls[0].x, -1);
    // The file gave no height, which means that the ball lies on the floor.
    EXPECT_EQ(h.balls[0].height, 0);
    ASSERT_EQ(h.spikes.size(), 1u);
    EXPECT_EQ(h.spikes[0].width, 2);
    EXPECT_EQ(h.glassGates, std::vector<float>{20});
    ASSERT_EQ(h.releaseGates.size(), 1u);
    ASSERT_EQ(h.releaseGates[0].held.size(), 1u);
    EXPECT_EQ(h.releaseGates[0].held[0].row, 2);
    EXPECT_EQ(h.releaseGates[0].held[0].height, 2);
    ASSERT_EQ(h.edges.size(), 1u);
    EXPECT_EQ(h.edges[0].length, 116);
    EXPECT_EQ(level.length(), 116);
}

TEST(HazardFile, ShippedLevelsCarryHazardsAndOneShowsEveryKind) {
    const GamePlayData data = LoadGamePlayData(content::BuiltInContentDir());
    // Looks for one level that has balls, spikes, glass gates, release gates and edges all at
    // once; kinds spread over several levels do not count.
    bool everyKind = false;
    for (const Level& level : data.levels) {
        const Hazards& h = level.hazards;
        EXPECT_FALSE(h.balls.empty()) << level.file;
        EXPECT_FALSE(h.edges.empty()) << level.file;
        everyKind = everyKind || (!h.balls.empty() && !h.spikes.empty() && !h.glassGates.empty() &&
                                  !h.releaseGates.empty() && !h.edges.empty());
    }
    EXPECT_TRUE(everyKind);
}

TEST(TrackCentre, FollowsTheCurvedSections) {
    const Level level = TestLevel(nlohmann::json::array());
    // The line moves evenly with z: at 64 a quarter of the 16 long curve is done, 4 / 16 of -3,
    // which is -0.75. From the curve's end at 76 it stays at -3, even for z = 200, past the end of
    // the track.
    for (auto [z, x] :
         std::vector<std::pair<float, float>>{{0, 0}, {60, 0}, {64, -0.75f}, {76, -3}, {100, -3}, {200, -3}})
        EXPECT_FLOAT_EQ(TrackCentreX(level, z), x) << z;
}

// A level with one hazard of each kind, built under its (active) parent.
class HazardBuild : public ::testing::Test {
protected:
    // The level and the table are members because the tests compare the built objects with them
    // afterwards.
    void Build(const nlohmann::json& hazards) {
        level_ = TestLevel(hazards);
        std::vector<BallRow> rows;
        // Makes up a table without reading any file. The scale grows by 0.05 a row, so row 2 has
        // 1.1 and row 10 has 1.5, and balls of different rows differ in radius.
        for (int i = 0; i < kBallRows; ++i)
            rows.push_back({std::to_string(2 << i), 2 << i, 1 + 0.05f * float(i), {1, 1, 1, 1}});
        world.Build([&] {
            // The table comes first because the hazards' balls are copied from its templates.
            table_ = BuildBallTable(rows, MakeBallMaterials(rows));
            root_ = &world.Create("Level");
            BuildHazards(level_, root_->transform(), table_);
        });
    }
    GameObject& Named(const std::string& name) {
        Transform* t = root_->transform().Find(name);
        // Throws with the name in the message, so a missing or renamed object ends the test there
        // instead of being used as null.
        if (!t) throw std::runtime_error("no " + name);
        return t->gameObject();
    }

    TestWorld world;
    Level level_;
    std::vector<game::GameManager::BallsInfo> table_;
    GameObject* root_ = nullptr;
};

TEST_F(HazardBuild, LooseBallsAreTaggedCopiesOfTheirRowResting) {
    // x in the file counts from the centre line and not from the world's origin. At z = 68 the
    // line is at -1.5, so x = 1 puts the ball at -0.5.
    Build({{{"kind", "ball"}, {"number", 8}, {"x", 1}, {"z", 68}}});
    GameObject& ball = Named("Ball8");
    EXPECT_EQ(ball.tag, "Ball");
    EXPECT_EQ(table_[2].Ball->tag, "Untagged") << "the dropped halves are not collected again";
    const auto& number = *ball.GetComponent<game::BallPhysics>();
    EXPECT_EQ(number.BallCurrentNo, 8);
    EXPECT_EQ(number.BallIndex, 2);
    EXPECT_FALSE(number.IsPlayer);
    const float radius = ball.GetComponent<SphereCollider>()->worldSphere().radius;
    // z = 68 is halfway through the curve: the centre line is at -1.5 there.
    const Vec3 at = ball.transform().position();
    EXPECT_FLOAT_EQ(at.x, -0.5f);
    // The radius is measured in the world, with the row's scale in it. A centre one radius up
    // means the ball just touches the floor at y = 0.
    EXPECT_FLOAT_EQ(at.y, radius);
    EXPECT_FLOAT_EQ(at.z, 68);
    // A loose ball is left to the physics, unlike the ones a release gate holds.
    EXPECT_FALSE(ball.GetComponent<Rigidbody>()->isKinematic);
}

TEST_F(HazardBuild, SpikesAreObstacleTriggersOnTheFloor) {
    Build({{{"kind", "spikes"}, {"x", 0.5}, {"z", 10}, {"width", 2}}});
    GameObject& spikes = Named("Spikes0");
    EXPECT_EQ(spikes.tag, "Obstacle");
    const auto& box = *spikes.GetComponent<BoxCollider>();
    EXPECT_TRUE(box.isTrigger);
    const physics::Box shape = box.worldBox();
    EXPECT_FLOAT_EQ(shape.center.x, 0.5f);
    // z in the file is where the spikes begin, not their middle, so the front face is at 10. The
    // width of 2 is spread evenly about x, which gives a half width of 1.
    EXPECT_FLOAT_EQ(shape.center.z - shape.half.z, 10);
    EXPECT_FLOAT_EQ(shape.half.x, 1);
    EXPECT_FLOAT_EQ(shape.center.y - shape.half.y, 0);
}

TEST_F(HazardBuild, AGlassGateHasItsVolumeBeforeTheIntactPane) {
    Build({{{"kind", "glass"}, {"z", 20}}});
    GameObject& gate = Named("GlassGate0");
    const auto& trigger = *gate.GetComponentInChildren<game::BallTrigger>();
    EXPECT_TRUE(trigger.isGlass);
    EXPECT_TRUE(trigger.gameObject().GetComponent<BoxCollider>()->isTrigger);
    // The front face is the centre less half the depth, the side that a ball rolling towards
    // greater z meets first.
    const float volumeFront = trigger.gameObject().GetComponent<BoxCollider>()->worldBox().center.z -
                              trigger.gameObject().GetComponent<BoxCollider>()->worldBox().half.z;
    EXPECT_FLOAT_EQ(volumeFront, 20);
    const auto& pane = *trigger.NormalGlass->GetComponent<BoxCollider>();
    // The pane is solid and the volume is not. The ball has to pass into the volume first, so that
    // the gate can react before the ball runs into the glass.
    EXPECT_FALSE(pane.isTrigger);
    EXPECT_GT(pane.worldBox().center.z - pane.worldBox().half.z, 20.5f) << "reached after the volume";
    EXPECT_TRUE(trigger.NormalGlass->GetComponent<MeshRenderer>()->enabled());
    // The cracked pane waits as an active object with its renderer off, while the broken one is
    // switched off as a whole. Showing them therefore takes two different steps.
    EXPECT_FALSE(trigger.CrackGlass->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(trigger.CrackGlass->activeSelf());
    EXPECT_FALSE(trigger.BrokenGlass->activeSelf());
}

TEST_F(HazardBuild, AReleaseGateHoldsItsBallsKinematicInTheAir) {
    Build(
        {{{"kind", "release"}, {"z", 30}, {"held", {{{"number", 8}, {"x", 1}, {"z", 34}, {"height", 2}}}}}});
    const auto& trigger = *Named("ReleaseGate0").GetComponentInChildren<game::BallTrigger>();
    EXPECT_FALSE(trigger.isGlass);
    ASSERT_EQ(trigger.Balls.size(), 1u);
    const Rigidbody& held = *trigger.Balls[0];
    // Kinematic bodies are not pulled down by gravity, so the ball hangs in the air for as long as
    // it is held.
    EXPECT_TRUE(held.isKinematic);
    EXPECT_EQ(held.gameObject().tag, "Ball");
    EXPECT_EQ(held.GetComponent<game::BallPhysics>()->BallCurrentNo, 8);
    // The height is the gap between the floor and the underside of the ball, so the centre lies
    // one radius above 2.
    EXPECT_FLOAT_EQ(held.position().y, 2 + held.GetComponent<SphereCollider>()->worldSphere().radius);
}

TEST_F(HazardBuild, TheEdgeVolumeLiesUnderTheTrackAndBeyondBothSidesOfEveryCentreLine) {
    // The stretch from 50 to 90 begins before the curve, which lasts from 60 to 76, and ends after
    // it. One straight box therefore has to cover every position of the centre line.
    Build({{{"kind", "edge"}, {"z", 50}, {"length", 40}}});
    GameObject& edge = Named("Edge0");
    EXPECT_NE(edge.GetComponent<game::FailTrigger>(), nullptr);
    const physics::Box box = edge.GetComponent<BoxCollider>()->worldBox();
    EXPECT_TRUE(edge.GetComponent<BoxCollider>()->isTrigger);
    EXPECT_LT(box.center.y + box.half.y, -1) << "below the floor, so a ball on the track never meets it";
    EXPECT_FLOAT_EQ(box.center.z - box.half.z, 50);
    EXPECT_FLOAT_EQ(box.center.z + box.half.z, 90);
    // The centre line runs from 0 to -3 over the stretch; the floor spans -5.5 ... 2.5.
    EXPECT_LT(box.center.x - box.half.x, -5.5f - 1);
    // With a half width of 2.5 the floor reaches from -3 - 2.5 to 0 + 2.5. The box must go more
    // than one unit past either side, so that a ball falling off with some sideways speed still
    // lands in it.
    EXPECT_GT(box.center.x + box.half.x, 2.5f + 1);
}

} // namespace
