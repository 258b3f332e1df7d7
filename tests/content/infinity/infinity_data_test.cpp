// infinity.json: the shipped file loads as the scene needs it, and a bad file is refused with the file,
// the JSON path and what is wrong.
#include "content/readers/InfinityData.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace {

using nlohmann::json;

// Checks the relations the scene leans on as well as fixed values: the row count is 4 tiers times
// 13 numbers = 52, and the player starts strictly between the last-patch and next-patch triggers.
TEST(InfinityData, TheBuiltInFileLoads) {
    const auto data = content::infinity::LoadInfinityData(content::BuiltInContentDir());
    EXPECT_EQ(data.tiers, (std::vector<std::string>{"", "A", "B", "C"}));
    EXPECT_EQ(data.rows(), 52);
    EXPECT_EQ(data.numbers.size(), 13u);
    EXPECT_GE(data.patches.size(), 2u);
    EXPECT_GT(data.player.startZ, data.lastTriggerZ);
    EXPECT_LT(data.player.startZ, data.nextTriggerZ);
    // An ASSERT, since front() on an empty list in the next check would be undefined behaviour.
    ASSERT_FALSE(data.patches.front().balls.empty());
    EXPECT_EQ(data.patches.front().balls.front().row, 0) << "a 2 of tier 0 is row 0";
}

// A row is 13 times the tier plus the number's place among the 13 powers of two from 2 to 8192.
// Row 25 is 13 + 12, so tier 1 and the thirteenth number, 8192; row 26 starts tier 2 at 2 again.
// The cases sit on both sides of the tier borders, where an off-by-one would show.
TEST(InfinityData, RowsMapToNumberAndTier) {
    const std::vector<std::tuple<int, int, int>> cases{
        {0, 2, 0}, {12, 8192, 0}, {13, 2, 1}, {25, 8192, 1}, {26, 2, 2}};
    for (const auto& [row, number, tier] : cases) {
        EXPECT_EQ(content::infinity::RowNumber(row), number) << row;
        EXPECT_EQ(content::infinity::RowTier(row), tier) << row;
    }
}

// The name is left out on purpose: a repeating patch has a name of its own and would otherwise
// never match the patch it repeats. A new kind of patch content has to be added here, or patches
// that differ only in it would count as the same layout.
bool SameLayout(const content::infinity::Patch& a, const content::infinity::Patch& b) {
    return a.balls == b.balls && a.spikes == b.spikes && a.walls == b.walls && a.magnets == b.magnets &&
           a.skinPickups == b.skinPickups;
}

// The ring recycles in its fixed order; a patch that repeats another's layout is a patch object of its
// own, so the layouts meet other neighbours on the ring's next lap.
TEST(InfinityData, TheRingsRepeatingPatchesGiveEveryLayoutAnotherNeighbour) {
    const auto data = content::infinity::LoadInfinityData(content::BuiltInContentDir());
    const auto& ring = data.patches;
    // Names a layout after the first patch in the ring that has it, so Patch10 at index 9 comes
    // out as Patch2. The search cannot run off the end, because the patches passed in come from
    // the ring itself and at least match themselves.
    const auto layoutOf = [&](const content::infinity::Patch& p) {
        return std::find_if(ring.begin(), ring.end(), [&](const auto& o) { return SameLayout(o, p); })->name;
    };
    EXPECT_EQ(layoutOf(ring.at(9)), "Patch2") << "Patch10 repeats Patch2";
    EXPECT_EQ(ring.at(9).name, "Patch10");
    // Maps each layout to the set of layouts that directly follow it somewhere in the ring.
    std::map<std::string, std::set<std::string>> ahead;
    // The modulo makes the first patch the follower of the last, as on the ring's next lap.
    for (std::size_t i = 0; i < ring.size(); ++i)
        ahead[layoutOf(ring[i])].insert(layoutOf(ring[(i + 1) % ring.size()]));
    EXPECT_EQ(ahead.size(), 8u) << "eight layouts";
    // Playing the eight layouts twice in the same order would leave one follower each and fail
    // here; the second half has to be shuffled against the first.
    for (const auto& [layout, next] : ahead)
        EXPECT_GE(next.size(), 2u) << layout << " is always followed by the same layout";
}

// One way to spoil the shipped file. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct BadCase {
    const char* name;
    std::function<void(json&)> change;
    const char* message; // the whole error must contain it
};

class InfinityDataRefused : public ::testing::TestWithParam<BadCase> {};

// The edit is made to a copy in the test's own data directory, so the shipped file stays as it is.
// Since that file loads, the refusal comes from the one change. Another exception type is not
// caught here and fails the test.
TEST_P(InfinityDataRefused, NamesTheFileThePathAndTheProblem) {
    testing_support::TestWorld world;
    testing_support::ContentCopy copy(world.dataDir());
    copy.Edit("infinity.json", GetParam().change);
    try {
        content::infinity::LoadInfinityData(copy.dir());
        FAIL() << "accepted";
    } catch (const platform::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
        // Checked apart from the message, so the cases need not repeat the file name.
        EXPECT_NE(std::string(e.what()).find("infinity.json"), std::string::npos) << e.what();
    }
}

// Returns a reference into the document, so the cases' assignments and push_backs change the JSON
// that gets written.
json& Ring(json& j) {
    return j["patches"]["ring"];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InfinityDataRefused,
    ::testing::Values(
        BadCase{"UnknownKey", [](json& j) { j["player"]["speed"] = 3; }, "$.player"},
        BadCase{"TwelveLooks", [](json& j) { j["balls"]["numbers"].erase(0); }, "expected 13 looks"},
        BadCase{"NoTier", [](json& j) { j["balls"]["tiers"] = json::array(); }, "at least one tier"},
        BadCase{"RepeatedTier", [](json& j) { j["balls"]["tiers"][1] = ""; },
                "$.balls.tiers[1]: tier 1 must be named \"A\""},
        BadCase{"TierNamedOtherwise", [](json& j) { j["balls"]["tiers"][1] = "X"; },
                "$.balls.tiers[1]: tier 1 must be named \"A\", as the best score and telemetry name it, not "
                "\"X\""},
        BadCase{"TiersOutOfOrder",
                [](json& j) {
                    // The names are the right ones in the wrong order; the first mismatch is "B"
                    // at index 1, where "A" belongs.
                    j["balls"]["tiers"] = {"", "B", "A"};
                },
                "$.balls.tiers[1]"},
        BadCase{"FiveTiers", [](json& j) { j["balls"]["tiers"].push_back("D"); },
                "$.balls.tiers[4]: at most 4"},
        BadCase{"NotAPowerOfTwo", [](json& j) { Ring(j)[0]["balls"][0]["number"] = 6; },
                "not a power of two"},
        BadCase{"TierBeyondTheTable", [](json& j) { Ring(j)[0]["balls"][0]["tier"] = 4; },
                "$.patches.ring[0].balls[0].tier"},
        BadCase{"BallOffTheTrack",
                [](json& j) {
                    // The pair is x then z: z 10 is fine, x 5 is off the track, hence at[0] in the
                    // path.
                    Ring(j)[0]["balls"][0]["at"] = {5, 10};
                },
                "$.patches.ring[0].balls[0].at[0]"},
        BadCase{"WallBeyondThePatch", [](json& j) { Ring(j)[0]["walls"][0]["z"] = 500; },
                "$.patches.ring[0].walls[0].z"},
        BadCase{"TriggersInTheWrongOrder", [](json& j) { j["patches"]["nextTriggerZ"] = 2; },
                "beyond the last-patch trigger"},
        BadCase{"StartBeforeTheLastTrigger", [](json& j) { j["player"]["startZ"] = 1; }, "must lie between"},
        BadCase{"OnePatch", [](json& j) { Ring(j) = json::array({Ring(j)[0]}); }, "at least two patches"},
        BadCase{"RepeatedPatchName", [](json& j) { Ring(j)[1]["name"] = Ring(j)[0]["name"]; }, "used twice"},
        BadCase{"RepeatsAnUnknownPatch",
                [](json& j) {
                    // The shipped ring has 16 patches, so an appended one is ring[16]. Adding or
                    // removing a shipped patch changes the index in this and the following
                    // messages.
                    Ring(j).push_back({{"name", "Again"}, {"repeats", "Patch99"}});
                },
                "$.patches.ring[16].repeats: \"Patch99\" is no patch of the ring with a layout of its own"},
        BadCase{"RepeatsARepeat",
                [](json& j) {
                    // Patch9 exists but is itself a repeat; only a patch with its own layout can
                    // be repeated, so there are no chains to follow.
                    Ring(j).push_back({{"name", "Again"}, {"repeats", "Patch9"}});
                },
                "$.patches.ring[16].repeats: \"Patch9\" is no patch"},
        BadCase{"RepeatWithALayoutToo",
                [](json& j) {
                    // Repeating Patch2 is allowed by itself; giving spikes alongside it is what
                    // gets the entry refused.
                    Ring(j).push_back({{"name", "Again"}, {"repeats", "Patch2"}, {"spikes", {{0, 10}}}});
                },
                "$.patches.ring[16]"},
        BadCase{"RepeatUnderATakenName",
                [](json& j) {
                    // The repeated patch is valid, which leaves the taken name as the only fault:
                    // repeats share the name space of the other patches.
                    Ring(j).push_back({{"name", "Patch3"}, {"repeats", "Patch2"}});
                },
                "used twice"},
        BadCase{"MagnetOffTheTrack",
                [](json& j) {
                    // In the path the first 0 picks the magnet and the second its x, which at 3
                    // lies beyond the track's edge.
                    Ring(j)[1]["magnets"] = {{3, 10}};
                },
                "$.patches.ring[1].magnets[0][0]"},
        BadCase{"NarrowPatch", [](json& j) { j["patches"]["width"] = 2; }, "narrower than the track"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
