// Number walls: break for a ball of the same tier and at least their number (or of a higher tier), stop
// any other ball and fail the run unless adverts are removed; the best score follows the walls broken.
#include "game/infinity/GlassBrake.h"
#include "tests/game/infinity/EndlessRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace endless_test {
namespace {

// The one wall of the starting patch, as the patch builder made it: its pane, its frame and its debris.
struct Wall {
    game::GlassBrake* brake = nullptr;
    // Taken from the child named "Frame"; a break hides it along with the MeshRenderer on the
    // brake's own object.
    GameObject* pane = nullptr;
    GameObject* debris = nullptr;
};

// Returns an empty Wall when none is found, so callers assert on brake before touching pane or
// debris. Meant for a rig with a single wall, since the search yields just one.
Wall TheWall(EndlessRig& rig) {
    game::GlassBrake* brake = rig.world.engine().FindObjectOfType<game::GlassBrake>(true);
    if (!brake) return {};
    return {brake, &brake->transform().Find("Frame")->gameObject(), &*brake->BrokenGlass};
}

enum class Outcome { Break, Fail, Nothing };

struct WallCase {
    // Becomes part of the generated test name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    int playerRow;
    int wallNumber, wallTier;
    bool adsRemoved;
    Outcome outcome;
    // Left empty where no failure is due; the event name is still built from it, but is then
    // expected zero times.
    const char* hitNumber; // in the failure event
};

// Holds no rig, because each case must choose its row and walls before Start.
class NumberWall : public ::testing::TestWithParam<WallCase> {};

TEST_P(NumberWall, DecidesByTierThenNumber) {
    const WallCase& c = GetParam();
    EndlessRig rig;
    rig.playerRow = c.playerRow;
    // Number, tier, then distance ahead of the start: this wall stands at startZ + 3.
    rig.walls = {{c.wallNumber, c.wallTier, 3}};
    rig.Start();
    const Wall wall = TheWall(rig);
    ASSERT_TRUE(wall.brake);
    // Set after Start but before the ball has covered the 3 units to the wall, so the choice is in
    // place at the contact.
    rig.data->RemoveAdsGetSet(c.adsRemoved ? 1 : 0);
    rig.world.RunSeconds(1);

    // Holds for all three outcomes: a wall decides once, even when the ball runs on through it.
    EXPECT_FALSE(wall.brake->gameObject().GetComponent<BoxCollider>()->enabled())
        << "spent at the first contact";
    const bool broke = c.outcome == Outcome::Break;
    EXPECT_EQ(wall.debris->activeSelf(), broke);
    EXPECT_EQ(wall.pane->activeSelf(), !broke);
    EXPECT_EQ(wall.brake->gameObject().GetComponent<MeshRenderer>()->enabled(), !broke);
    EXPECT_EQ(rig.SoundCount("GlassBreakSound"), broke ? 1 : 0);
    const bool failed = c.outcome == Outcome::Fail;
    EXPECT_EQ(rig.SoundCount("GlassUnBrakableSound"), failed ? 1 : 0);
    EXPECT_EQ(rig.ball->IsStartGame, !failed);
    const std::vector<std::string> progression = rig.Progression();
    const std::string failure =
        std::string("Mode_Infinity_Failed_Level_Infinity_HitGlass_Number") + c.hitNumber;
    EXPECT_EQ(std::count(progression.begin(), progression.end(), failure), failed ? 1 : 0);
    const std::vector<std::string> design = rig.Design();
    EXPECT_EQ(std::count(design.begin(), design.end(), "Infinity_Mode_Fail_Interstitial_Ad"), failed ? 1 : 0);
    if (c.outcome == Outcome::Nothing) {
        // Two units beyond the wall at startZ + 3, so the ball has really passed it.
        EXPECT_GT(rig.player->transform().position().z, Tuning().startZ + 5) << "runs on";
    }

    EXPECT_EQ(rig.InterstitialShows(), 0u);
    EXPECT_EQ(rig.builds, 1);
    // 2.5 s in all: the advert is due by now provided the hit came within the first half second.
    rig.world.RunSeconds(1.5);
    EXPECT_EQ(rig.InterstitialShows(), failed ? 1u : 0u) << "2 s after the hit";
    rig.kit.recorders.ads().Close(); // the player closes the interstitial, which holds the reload
    rig.world.RunFrames(2);
    EXPECT_EQ(rig.builds, failed ? 2 : 1);
}

// Rows 5, 6, 12 and 13 are 64, 128, 8192 and 2A. Tier is weighed before number: 8192 fails against
// 2A although its number is far larger, while 2A breaks 8192.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberWall,
    ::testing::Values(WallCase{"EqualNumberBreaks", 5, 64, 0, false, Outcome::Break, ""},
                      WallCase{"LargerNumberBreaks", 6, 64, 0, false, Outcome::Break, ""},
                      WallCase{"SmallerNumberFails", 5, 128, 0, false, Outcome::Fail, "128"},
                      WallCase{"LowerTierFailsWhateverTheNumber", 12, 2, 1, false, Outcome::Fail, "2A"},
                      WallCase{"HigherTierBreaks", 13, 8192, 0, false, Outcome::Break, ""},
                      WallCase{"WithoutAdvertsTheBallRunsOn", 5, 128, 0, true, Outcome::Nothing, ""},
                      WallCase{"WithoutAdvertsALowerTierRunsOn", 5, 4, 2, true, Outcome::Nothing, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The wall the ball cannot break stops it: the ball is knocked back from the pane, never rolls on
// through it, and so meets no later wall or spike in the 2 s before the reload.
TEST(NumberWallFailure, StopsTheBallAtTheWallAndKnocksItBack) {
    EndlessRig rig;
    rig.playerRow = 5;
    // The player's 64 can break neither wall, so a ball that got past the first would fail again
    // at the second.
    rig.walls = {{128, 0, 3}, {256, 0, 9}};
    rig.Start();
    const float wallZ = Tuning().startZ + 3;
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.ball->IsStartGame; }, 2));
    const float hitZ = rig.player->transform().position().z;
    float farthest = hitZ;
    for (int frame = 0; frame < 110; ++frame) { // until just before the reload
        rig.world.RunFrames(1);
        // Followed frame by frame, since the final position alone would hide a ball that went
        // through and came back.
        farthest = std::max(farthest, rig.player->transform().position().z);
    }
    EXPECT_LT(farthest, wallZ) << "rolled on through the wall that stopped it";
    EXPECT_LT(rig.player->transform().position().z, hitZ - 0.5f) << "knocked back from the wall";
    EXPECT_NEAR(rig.player->transform().position().x, 0, 0.05f) << "knocked straight back";
    const std::vector<std::string> progression = rig.Progression();
    EXPECT_EQ(
        std::count_if(progression.begin(), progression.end(),
                      [](const std::string& name) { return name.find("HitGlass") != std::string::npos; }),
        1)
        << "the run failed more than once";
}

TEST(NumberWallTiers, SuffixesOfTheTiers) {
    // Tiers outside 1 to 3, negative ones included, get no suffix, just like tier 0.
    const std::vector<std::pair<int, std::string>> cases{{0, ""},  {1, "A"}, {2, "B"},
                                                         {3, "C"}, {4, ""},  {-1, ""}};
    for (const auto& [tier, suffix] : cases)
        EXPECT_EQ(game::TierSuffix(tier), suffix) << tier;
}

struct BestCase {
    const char* name;
    int storedTier, storedNumber;
    int wallTier, wallNumber;
    const char* recorded; // nullptr: not a new best
};

class BestScore : public ::testing::TestWithParam<BestCase> {};

// Calls the check directly on a standing run, so the stored best and the wall can be paired
// freely, even where no ball could break that wall.
TEST_P(BestScore, ABrokenWallIsANewBestWhenNotBelowTheStoredOne) {
    const BestCase& c = GetParam();
    EndlessRig rig;
    rig.running = false;
    rig.walls = {{c.wallNumber, c.wallTier, 40}};
    rig.Start();
    const Wall wall = TheWall(rig);
    ASSERT_TRUE(wall.brake);
    rig.data->HighestCounterGetSet(c.storedTier);
    rig.data->HighestNoGetSet(c.storedNumber);
    // A marker no wall could produce, so an untouched score can be told from a rewritten one.
    rig.data->HighScoreGetSet("old");
    rig.ui->HighScoreTxt->text = "old";
    wall.brake->CheckHighestNo();

    // Reads back through a reopened store, which shows that the best was saved and not merely held
    // in memory.
    const Store& store = rig.world.ReopenStore();
    if (c.recorded) {
        EXPECT_EQ(rig.ui->HighScoreTxt->text, c.recorded);
        EXPECT_EQ(store.GetString("HighScore", ""), c.recorded);
        // The default of -1 occurs in no case, so a missing key can't pass for a stored value.
        EXPECT_EQ(store.GetInt("HighestNo", -1), c.wallNumber);
        EXPECT_EQ(store.GetInt("HighestCounter", -1), c.wallTier);
    } else {
        EXPECT_EQ(rig.ui->HighScoreTxt->text, "old");
        EXPECT_EQ(store.GetString("HighScore", ""), "old");
        EXPECT_EQ(store.GetInt("HighestNo", -1), c.storedNumber);
        EXPECT_EQ(store.GetInt("HighestCounter", -1), c.storedTier);
    }
}

// Tier decides first and number only within a tier: 8B beats 4B, 8192A loses to 2B, and 2A beats
// 8192. An equal score is recorded again.
INSTANTIATE_TEST_SUITE_P(Cases, BestScore,
                         ::testing::Values(BestCase{"FreshStore", 0, 0, 0, 16, "16"},
                                           BestCase{"EqualCounts", 0, 16, 0, 16, "16"},
                                           BestCase{"LowerNumber", 0, 32, 0, 16, nullptr},
                                           BestCase{"SameTierB", 2, 4, 2, 8, "8B"},
                                           BestCase{"LowerTier", 2, 2, 1, 8192, nullptr},
                                           BestCase{"HigherTierBeatsAnyNumber", 0, 8192, 1, 2, "2A"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BestScoreRun, BreakingAWallFromAFreshStoreRecordsIt) {
    EndlessRig rig;
    // Row 3 is 16, equal to the wall, which is just enough to break it; the record must then
    // follow from the collision itself.
    rig.playerRow = 3;
    rig.walls = {{16, 0, 3}};
    rig.Start();
    rig.world.RunSeconds(1);
    EXPECT_EQ(rig.ui->HighScoreTxt->text, "16");
    EXPECT_EQ(rig.data->HighScoreGetSet(), "16");
    EXPECT_EQ(rig.data->HighestNoGetSet(), 16);
}

TEST(WallDebris, RemovesItselfTwoSecondsAfterItsFirstFrame) {
    EndlessRig rig;
    rig.running = false;
    rig.Start();
    GameObject* debris = nullptr;
    rig.world.Build([&] {
        debris = &rig.world.Create("Debris");
        debris->AddComponent<game::ExplosionPhysicsForce>();
    });
    // Turns false once the object is destroyed, where the raw pointer would be left dangling.
    Ref<GameObject> alive(*debris);
    rig.world.RunSeconds(1.9);
    EXPECT_TRUE(alive);
    // 2.1 s in all, which brackets the two-second life between this check and the one at 1.9 s.
    rig.world.RunSeconds(0.2);
    EXPECT_FALSE(alive);
}

} // namespace
} // namespace endless_test
