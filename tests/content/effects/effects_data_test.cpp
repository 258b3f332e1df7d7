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

std::string ErrorOf(const std::filesystem::path& dir) {
    return testing_support::DataErrorOf([&] { LoadEffectsData(dir); });
}

TEST(EffectsData, TheShippedFileTurnsEveryEffectOn) {
    const EffectsData data = LoadEffectsData(content::BuiltInContentDir());
    ASSERT_TRUE(data.water);
    EXPECT_LT(data.water->level, -1) << "below the track's floor";
    EXPECT_EQ(data.water->waves.size(), 3u);
    EXPECT_FALSE(data.water->floating.empty());
    for (const FloatingData& f : data.water->floating)
        EXPECT_GE(std::abs(f.x), 6) << f.mesh << " floats clear of the track and its curves";
    ASSERT_TRUE(data.water->supports);
    ASSERT_TRUE(data.orbit);
    ASSERT_TRUE(data.bumper);
    EXPECT_GT(glm::length(data.bumper->merge), 0);
}

TEST(EffectsData, PartsLeftOutAreOffAndSoIsAFolderWithoutTheFile) {
    testing_support::TestWorld world;
    testing_support::ContentCopy copy(world.dataDir());
    copy.Edit(kEffectsFile, [](json& j) {
        j.erase("orbit");
        j["water"].erase("floating");
        j["water"].erase("supports");
    });
    const EffectsData partial = LoadEffectsData(copy.dir());
    EXPECT_TRUE(partial.water);
    EXPECT_TRUE(partial.water->floating.empty());
    EXPECT_FALSE(partial.water->supports);
    EXPECT_FALSE(partial.orbit);
    EXPECT_TRUE(partial.bumper);

    std::filesystem::remove(copy.dir() / kEffectsFile);
    const EffectsData none = LoadEffectsData(copy.dir());
    EXPECT_FALSE(none.water || none.orbit || none.bumper);
}

TEST(EffectsData, BadValuesAreRefusedWithTheFileAndThePath) {
    const struct {
        const char* name;
        std::function<void(json&)> change;
        const char* message;
    } cases[] = {
        {"unknown part", [](json& j) { j["fog"] = 1; }, "effects.json: $: unknown member \"fog\""},
        {"unknown wave member", [](json& j) { j["water"]["waves"][1]["phase"] = 0; },
         "$.water.waves[1]: unknown member \"phase\""},
        {"four waves", [](json& j) { j["water"]["waves"].push_back(j["water"]["waves"][0]); },
         "$.water.waves: expected at most 3 waves, found 4"},
        {"no direction",
         [](json& j) {
             j["water"]["waves"][0]["direction"] = {0, 0};
         },
         "$.water.waves[0].direction: expected a direction"},
        {"water above the track", [](json& j) { j["water"]["level"] = 1; }, "$.water.level"},
        {"empty size",
         [](json& j) {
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
        EXPECT_NE(ErrorOf(copy.dir()).find(c.message), std::string::npos)
            << c.name << ": " << ErrorOf(copy.dir());
    }
    testing_support::TestWorld world;
    testing_support::ContentCopy copy(world.dataDir());
    copy.Write(kEffectsFile, "{\"water\": ");
    EXPECT_NE(ErrorOf(copy.dir()).find("effects.json"), std::string::npos) << ErrorOf(copy.dir());
}

} // namespace
