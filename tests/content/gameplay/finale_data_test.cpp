// The finale layouts: the shipped ones, a level's own layout, and bad layouts refused with the file, the
// JSON path and the problem.
#include "content/readers/GamePlayData.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/DataErrorOf.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace content::gameplay;
using nlohmann::json;
using testing_support::ContentCopy;

namespace {

// Loads the folder only for the error it raises; the loaded data is dropped. The tests below
// compare the start of the returned text.
std::string ErrorOf(const std::filesystem::path& dir) {
    return testing_support::DataErrorOf([&] { LoadGamePlayData(dir); });
}

TEST(FinaleData, ShippedLayoutsHoldEveryNumberInOrder) {
    const GamePlayData data = LoadGamePlayData(content::BuiltInContentDir());
    bool glass = false, tiles = false;
    for (const Level& level : data.levels) {
        // The kind is held twice, as an enum and as the variant's active alternative, and the two
        // must agree for each level.
        EXPECT_EQ(level.finale, KindOf(level.finaleLayout)) << level.file;
        if (const auto* layout = std::get_if<GlassWallLayout>(&level.finaleLayout)) {
            glass = true;
            ASSERT_EQ(layout->walls.size(), 11u) << level.file;
            // Wall i carries 2 << i: wall 0 is 2, wall 3 is 16 and wall 10 is 2048. The size
            // assertion above keeps the index in range.
            for (std::size_t i = 0; i < 11; ++i)
                EXPECT_EQ(layout->walls[i].number, 2 << i) << level.file;
        } else {
            tiles = true;
            // std::get throws if the variant holds anything but tiles, so a further kind of layout
            // would fail here instead of passing unchecked.
            const auto& t = std::get<TileLayout>(level.finaleLayout);
            ASSERT_EQ(t.tiles.size(), 11u) << level.file;
            for (const TilePlacement& tile : t.tiles)
                EXPECT_FALSE(tile.throwPath.empty());
        }
    }
    // Without this the loop could pass having met only one kind of layout, or no level at all.
    EXPECT_TRUE(glass && tiles);
}

TEST(FinaleData, ALevelMayPlaceItsOwnFinale) {
    testing_support::TestWorld world;
    ContentCopy copy(world.dataDir());
    // Two tiles are enough for a layout of a level's own. The first sets throwSeconds and the
    // second leaves it out, so one load covers both the given value and the default.
    json own = json::parse(R"({
        "kind": "tiles",
        "roll": [[0, 0.5, 3], [0, 0.5, 9]],
        "tiles": [{"number": 2, "at": [0, -0.3, 3], "throw": [[0, 3, 0]], "throwSeconds": 2.5},
                  {"number": 4, "at": [0, -0.3, 6], "throw": [[3, 3, 6], [4, 0.5, 7]]}],
        "endBox": [4, -0.5, 7],
        "endCamera": [{"at": [6, 4, 2], "lookAt": [4, 0, 7]}]
    })");
    // Puts a whole object where a level can also name a layout of finales.json. The edit has to
    // precede the load, which reads the folder.
    copy.Edit("levels/level1.json", [&](json& j) { j["finale"] = own; });
    const GamePlayData data = LoadGamePlayData(copy.dir());
    ASSERT_EQ(data.levels[0].finale, Finale::Tiles);
    const auto& layout = std::get<TileLayout>(data.levels[0].finaleLayout);
    ASSERT_EQ(layout.tiles.size(), 2u);
    // Exact comparison works here because 2.5 and 0.5 have exact binary float values.
    EXPECT_EQ(layout.tiles[0].throwSeconds, 2.5f);
    EXPECT_EQ(layout.tiles[1].throwSeconds, 4); // the default
    EXPECT_EQ(layout.tiles[1].throwPath.back(), platform::Vec3(4, 0.5f, 7));
    EXPECT_EQ(layout.endBox, platform::Vec3(4, -0.5f, 7));
    EXPECT_EQ(layout.endCamera[0].lookAt, platform::Vec3(4, 0, 7));
}

// Each case breaks one thing in a copy of the shipped content and expects the load to fail with a
// message naming the file, the JSON path and the problem.
TEST(FinaleData, BadLayoutsAreRefusedWithFilePathAndProblem) {
    struct Case {
        const char* file;
        std::function<void(json&)> change;
        const char* message;
    };
    // Several cases lean on the shipped values. Walls run 2, 4, 8, 16, so giving walls[3] the
    // number 4 repeats walls[1]; swapping tiles 1 and 2 puts 8 where 4 belongs; and appending one
    // tile to the shipped 11 makes 12. Changing the shipped layouts can therefore mean updating
    // these messages.
    const std::vector<Case> cases = {
        {"levels/level1.json", [](json& j) { j["finale"] = "cake"; },
         "levels/level1.json: $.finale: expected \"glass\" or \"tiles\" (a layout of finales.json) or a "
         "finale "
         "object, found \"cake\""},
        {"levels/level1.json", [](json& j) { j["finale"] = 3; },
         "levels/level1.json: $.finale: expected a string"},
        {"finales.json", [](json& j) { j["glass"]["kind"] = "water"; },
         "finales.json: $.glass.kind: expected \"glass\" or \"tiles\", found \"water\""},
        {"finales.json", [](json& j) { j["glass"]["walls"][3]["number"] = 12; },
         "finales.json: $.glass.walls[3].number: expected a ball number 2, 4, 8 ... 2048, found 12"},
        {"finales.json", [](json& j) { j["glass"]["walls"][3]["number"] = 4; },
         "finales.json: $.glass.walls[3].number: a wall of 4 comes twice"},
        {"finales.json", [](json& j) { j["glass"]["walls"] = json::array(); },
         "finales.json: $.glass.walls: a glass wall finale needs at least one wall"},
        {"finales.json", [](json& j) { j["glass"]["flight2"] = json::array(); },
         "finales.json: $.glass.flight2: expected at least 1 point"},
        {"finales.json",
         [](json& j) {
             // The JSON library turns this brace list into the array [0, 1], which is one
             // coordinate short of a point.
             j["glass"]["swing"] = {0, 1};
         },
         "finales.json: $.glass.swing: expected [x, y, z], found 2 numbers"},
        {"finales.json", [](json& j) { j["glass"]["spring"][2] = 500; },
         "finales.json: $.glass.spring[2]: expected a coordinate within ±200"},
        {"finales.json", [](json& j) { j["glass"]["swnig"] = 1; },
         "finales.json: $.glass: unknown member \"swnig\""},
        {"finales.json", [](json& j) { std::swap(j["tiles"]["tiles"][1], j["tiles"]["tiles"][2]); },
         "finales.json: $.tiles.tiles[1].number: tile 1 holds ball number 4, found 8"},
        {"finales.json", [](json& j) { j["tiles"]["tiles"].push_back(j["tiles"]["tiles"][0]); },
         "finales.json: $.tiles.tiles: expected 1 to 11 tiles (2, 4, 8 ...), found 12"},
        {"finales.json", [](json& j) { j["tiles"]["tiles"][0]["throwSeconds"] = 0; },
         "finales.json: $.tiles.tiles[0].throwSeconds: expected a number above 0"},
        {"finales.json", [](json& j) { j["tiles"]["tiles"][4].erase("throw"); },
         "finales.json: $.tiles.tiles[4]: missing member \"throw\""},
        {"finales.json", [](json& j) { j["tiles"]["roll"] = json::array(); },
         "finales.json: $.tiles.roll: expected at least 1 point"},
        {"finales.json", [](json& j) { j["tiles"]["endCamera"] = json::array(); },
         "finales.json: $.tiles.endCamera: the end camera needs at least one point"},
        {"finales.json",
         [](json& j) { j["tiles"]["endCamera"][0]["lookAt"] = j["tiles"]["endCamera"][0]["at"]; },
         "finales.json: $.tiles.endCamera[0].lookAt: the camera cannot look at its own position"},
        {"finales.json", [](json& j) { j = json::object(); },
         "finales.json: $: expected an object of named finale layouts"},
    };
    // A new world and copy for each case keep the edits from adding up, so the reported error
    // comes from that case's change alone.
    for (const Case& c : cases) {
        testing_support::TestWorld world;
        ContentCopy copy(world.dataDir());
        copy.Edit(c.file, c.change);
        const std::string error = ErrorOf(copy.dir());
        // Only the start must match, so the reader may add detail after the expected text. An
        // empty error gives npos, not 0, and fails too.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
    }
}

TEST(FinaleData, AMissingLayoutFileIsNamed) {
    testing_support::TestWorld world;
    ContentCopy copy(world.dataDir());
    std::filesystem::remove(copy.dir() / "finales.json");
    // The second ErrorOf, which loads the folder again, runs only if the check fails, to print the
    // whole message.
    EXPECT_EQ(ErrorOf(copy.dir()).rfind("finales.json: cannot be read", 0), 0u) << ErrorOf(copy.dir());
}

} // namespace
