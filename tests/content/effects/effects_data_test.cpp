// effects.json: the shipped file reads, every part is optional, and a bad value is refused with the
// file, the JSON path and what is wrong.
#include "content/Game.h"
#include "content/readers/EffectsData.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/DataErrorOf.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace content::effects;
using nlohmann::json;

namespace {

// Loads effects.json from the built-in content and from altered copies, then checks which parts
// come back set or which error text comes out. ErrorOf turns a load that is expected to fail into
// its message, so the refusal tests can compare strings. Altered loads work on a ContentCopy
// placed in a TestWorld's data folder, which is why the world is declared before the copy. The
// case tables pair one change with the message expected for it, and each case gets a fresh copy,
// so no change carries over into the next.
std::string ErrorOf(const std::filesystem::path& dir) {
    return testing_support::DataErrorOf([&] { LoadEffectsData(dir); });
}

TEST(EffectsData, TheShippedFileTurnsEveryEffectOn) {
    const EffectsData data = LoadEffectsData(content::BuiltInContentDir());
    // An assertion rather than an expectation, because the lines below read through water and must
    // not run when it is unset.
    ASSERT_TRUE(data.water);
    EXPECT_LT(data.water->level, -1) << "below the track's floor";
    EXPECT_EQ(data.water->waves.size(), 3u);
    EXPECT_FALSE(data.water->floating.empty());
    // The absolute value covers both sides of the track: x = -7 passes, x = 5.9 and x = -5.9 fail.
    for (const FloatingData& f : data.water->floating)
        EXPECT_GE(std::abs(f.x), 6) << f.mesh << " floats clear of the track and its curves";
    ASSERT_TRUE(data.water->supports);
    ASSERT_TRUE(data.orbit);
    ASSERT_TRUE(data.bumper);
    // A merge knock of all zeros would still leave bumper set, so its length is checked as well as
    // its presence.
    EXPECT_GT(glm::length(data.bumper->merge), 0);
}

TEST(EffectsData, PartsLeftOutAreOffAndSoIsAFolderWithoutTheFile) {
    testing_support::TestWorld world;
    testing_support::ContentCopy copy(world.dataDir());
    // One edit drops a whole top-level part and two members inside water, so a single load shows
    // that leaving something out works at both levels.
    copy.Edit(kEffectsFile, [](json& j) {
        j.erase("orbit");
        j["water"].erase("floating");
        j["water"].erase("supports");
    });
    const EffectsData partial = LoadEffectsData(copy.dir());
    EXPECT_TRUE(partial.water);
    // An absent list reads as an empty one, while absent supports read as unset, hence the two
    // kinds of check.
    EXPECT_TRUE(partial.water->floating.empty());
    EXPECT_FALSE(partial.water->supports);
    EXPECT_FALSE(partial.orbit);
    EXPECT_TRUE(partial.bumper);

    // Removed only after the partial load above, which needed the edited file in place.
    std::filesystem::remove(copy.dir() / kEffectsFile);
    const EffectsData none = LoadEffectsData(copy.dir());
    // Fails if even one of the three parts is set.
    EXPECT_FALSE(none.water || none.orbit || none.bumper);
}

TEST(EffectsData, BadValuesAreRefusedWithTheFileAndThePath) {
    // The message is a fragment searched for in the error, so an entry may give just the JSON path
    // where the wording is not pinned down.
    const struct {
        const char* name;
        std::function<void(json&)> change;
        const char* message;
    } cases[] = {
        {"unknown part", [](json& j) { j["fog"] = 1; }, "effects.json: $: unknown member \"fog\""},
        {"unknown wave member", [](json& j) { j["water"]["waves"][1]["phase"] = 0; },
         "$.water.waves[1]: unknown member \"phase\""},
        {"four waves", [](json& j) { j["water"]["waves"].push_back(j["water"]["waves"][0]); },
         "$.water.waves: at most 3 elements, found 4"},
        {"no direction",
         [](json& j) {
             // Two zeros are well-formed numbers but point nowhere, so it is the pair that is
             // refused and not either component.
             j["water"]["waves"][0]["direction"] = {0, 0};
         },
         "$.water.waves[0].direction: expected a direction"},
        {"water above the track", [](json& j) { j["water"]["level"] = 1; }, "$.water.level"},
        {"empty size",
         [](json& j) {
             // Only the first component is bad; one zero side is enough to refuse the size.
             j["water"]["size"] = {0, 100};
         },
         "$.water.size"},
        {"a bad colour", [](json& j) { j["water"]["deep"] = "blue"; }, "$.water.deep: expected a colour"},
        {"floating beyond its pattern", [](json& j) { j["water"]["floating"]["objects"][0]["z"] = 500; },
         "$.water.floating.objects[0].z"},
        {"no mesh", [](json& j) { j["water"]["floating"]["objects"][2]["mesh"] = ""; },
         "$.water.floating.objects[2].mesh"},
        {"missing ripples", [](json& j) { j["water"].erase("ripples"); }, "$.water"},
        {"no damping", [](json& j) { j["bumper"]["dampingRatio"] = 0; }, "$.bumper.dampingRatio"},
        {"overdamped", [](json& j) { j["bumper"]["dampingRatio"] = 1.5; }, "$.bumper.dampingRatio"},
        {"a knock of two numbers",
         [](json& j) {
             j["bumper"]["wall"] = {1, 2};
         },
         "$.bumper.wall"},
        {"no radius", [](json& j) { j["orbit"]["radius"] = 0; }, "$.orbit.radius"},
    };
    for (const auto& c : cases) {
        testing_support::TestWorld world;
        testing_support::ContentCopy copy(world.dataDir());
        copy.Edit(kEffectsFile, c.change);
        // The second load, in the streamed text, happens only when the check fails.
        EXPECT_NE(ErrorOf(copy.dir()).find(c.message), std::string::npos)
            << c.name << ": " << ErrorOf(copy.dir());
    }
    testing_support::TestWorld world;
    testing_support::ContentCopy copy(world.dataDir());
    // The text stops where the value of water should begin, so parsing itself fails. No JSON path
    // exists yet, and only the file name is looked for.
    copy.Write(kEffectsFile, "{\"water\": ");
    EXPECT_NE(ErrorOf(copy.dir()).find("effects.json"), std::string::npos) << ErrorOf(copy.dir());
}

// Numbers that would cost memory or time, or that divide, are held to ranges well inside what a float
// holds; lists and names have caps. The error names the file, the path and the limit.
TEST(EffectsData, NumbersListsAndNamesAreHeldToTheirLimits) {
    // Fills the list with n copies of its first element, so the count is the only thing wrong with
    // it. The element is copied out before the list is emptied, and the list must have one to
    // begin with.
    const auto many = [](json& list, std::size_t n) {
        const json first = list[0];
        list = json::array();
        for (std::size_t i = 0; i < n; ++i)
            list.push_back(first);
    };
    const struct {
        std::function<void(json&)> change;
        const char* message;
    } cases[] = {
        {[&](json& j) { many(j["water"]["floating"]["objects"], 1001); },
         "effects.json: $.water.floating.objects: at most 1000 elements, found 1001"},
        {[](json& j) { j["water"]["supports"]["every"] = 0.001; },
         "effects.json: $.water.supports.every: expected a number in [1, 10000], found 0.001"},
        {[](json& j) { j["water"]["supports"]["every"] = 1e-300; },
         "effects.json: $.water.supports.every: expected a number in [1, 10000], found 1e-300"},
        {[](json& j) { j["water"]["waves"][0]["length"] = 1e-300; },
         "effects.json: $.water.waves[0].length: expected a number in [0.1, 10000], found 1e-300"},
        {[](json& j) {
             // 1e30 fits in a float, but its square, 1e60, does not, so a length computed from it
             // would overflow. The path ends in [0] because the range is checked per component.
             j["water"]["waves"][1]["direction"] = {1e30, 1};
         },
         "effects.json: $.water.waves[1].direction[0]: expected a number in [-1000, 1000], found 1e+30"},
        {[](json& j) {
             // Both components lie within [-1000, 1000], so this passes the range check and is
             // refused for being too short to give a direction.
             j["water"]["waves"][1]["direction"] = {1e-6, 0};
         },
         "effects.json: $.water.waves[1].direction: expected a direction, found [0, 0] or nearly"},
        {[](json& j) {
             j["water"]["size"] = {1e-300, 100};
         },
         "effects.json: $.water.size[0]: expected a number in [1, 10000], found 1e-300"},
        {[](json& j) { j["water"]["shoreWidth"] = 0; },
         "effects.json: $.water.shoreWidth: expected a number in [0.01, 100], found 0"},
        {[](json& j) { j["water"]["deepDistance"] = 1e-300; },
         "effects.json: $.water.deepDistance: expected a number in [0.01, 10000], found 1e-300"},
        {[](json& j) { j["water"]["ripples"]["lifetime"] = 1e-300; },
         "effects.json: $.water.ripples.lifetime: expected a number in [0.05, 60], found 1e-300"},
        {[](json& j) { j["water"]["ripples"]["length"] = 1e-300; },
         "effects.json: $.water.ripples.length: expected a number in [0.01, 100], found 1e-300"},
        {[](json& j) { j["water"]["splashSpeed"] = 1e-300; },
         "effects.json: $.water.splashSpeed: expected a number in [0.01, 1000], found 1e-300"},
        {[](json& j) { j["water"]["floating"]["repeat"] = 0.001; },
         "effects.json: $.water.floating.repeat: expected a number in [1, 10000], found 0.001"},
        {[](json& j) { j["water"]["floating"]["objects"][0]["period"] = 1e-300; },
         "effects.json: $.water.floating.objects[0].period: expected a number in [0.1, 10000], found 1e-300"},
        {[](json& j) { j["water"]["floating"]["objects"][0]["scale"] = 1e-300; },
         "effects.json: $.water.floating.objects[0].scale: expected a number in [0.01, 100], found 1e-300"},
        {[](json& j) { j["water"]["floating"]["objects"][1]["mesh"] = std::string(101, 'm'); },
         "effects.json: $.water.floating.objects[1].mesh: expected at most 100 bytes, found 101"},
        {[](json& j) { j["water"]["foam"] = "#" + std::string(1'000'000, 'F'); },
         "effects.json: $.water.foam: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found "
         "\"#FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF…\""},
        {[](json& j) { j["orbit"]["fieldOfView"] = 1e-300; },
         "effects.json: $.orbit.fieldOfView: expected a number in [1, 179], found 1e-300"},
        {[](json& j) { j["bumper"]["frequency"] = 1e-300; },
         "effects.json: $.bumper.frequency: expected a number in [0.01, 60], found 1e-300"},
        {[](json& j) {
             // The zeros on either side are in range, so the error has to single out index 1.
             j["bumper"]["spike"] = {0, 1e30, 0};
         },
         "effects.json: $.bumper.spike[1]: expected a number in [-10, 10], found 1e+30"},
    };
    for (const auto& c : cases) {
        testing_support::TestWorld world;
        testing_support::ContentCopy copy(world.dataDir());
        copy.Edit(kEffectsFile, c.change);
        const std::string error = ErrorOf(copy.dir());
        // The whole message must match, unlike the fragment search in the test above, so a changed
        // limit, path or found value shows up here.
        EXPECT_EQ(error, c.message);
    }
}

// A check that follows links reports a dangling one as nonexistent, which would make it look like
// a folder without the file and quietly turn the effects off. The load has to tell the two apart.
TEST(EffectsData, ALinkNamedEffectsJsonThatLeadsNowhereIsABrokenFileNotNoEffects) {
    testing_support::TestWorld world;
    testing_support::ContentCopy copy(world.dataDir());
    // The link takes this same name, and creating it fails while the file is still there.
    std::filesystem::remove(copy.dir() / kEffectsFile);
    // Nothing creates gone.json in this fresh world, so the link has no target.
    std::filesystem::create_symlink(world.dataDir() / "gone.json", copy.dir() / kEffectsFile);
    EXPECT_EQ(ErrorOf(copy.dir()), "effects.json: cannot be read (missing or not a file)");
}

} // namespace
