/*
 * Loads the game-play content from its JSON files and checks both outcomes: the built-in set
 * yields the expected balls, skins and levels, and a damaged set is refused with a message that
 * names the file, the JSON path and the problem. The refusal tests work on a copy of the content
 * made in a fresh TestWorld, damage one file there and run LoadGamePlayData on the copy. The
 * resulting error text is compared by its beginning. Because the damage is applied to the shipped
 * files, the edits depend on how those files are laid out, such as which section of a level is
 * curved.
 */
#include "content/Game.h"
#include "content/readers/GamePlayData.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/DataErrorOf.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace content::gameplay;
using nlohmann::json;

namespace {

TEST(GamePlayData, TheBuiltInDataLoads) {
    const GamePlayData data = LoadGamePlayData(content::BuiltInContentDir());
    ASSERT_EQ(data.balls.size(), 11u);
    // Row i holds the number 2 << i, so row 0 is 2, row 3 is 16 and row 10 is 2048. Other code
    // finds a ball's row by this rule, so the order of the table matters as much as its contents.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(data.balls[i].number, 2 << i);
    EXPECT_EQ(data.skins.size(), 9u);
    ASSERT_GE(data.levels.size(), 2u);
    EXPECT_FALSE(data.levels[0].isCurved()); // level 1 is straight
    bool anyCurved = false;
    for (const Level& level : data.levels) {
        anyCurved = anyCurved || level.isCurved();
        // A level may be wider than the track the player steers on but not narrower, the same rule
        // that the first refusal case below breaks with a width of 3 against a trackWidth of 4.
        EXPECT_GE(level.width, data.player.trackWidth) << level.file;
    }
    EXPECT_TRUE(anyCurved);
    EXPECT_EQ(data.levels[1].file, "levels/level2.json");
    EXPECT_EQ(data.levels[1].finale, Finale::Tiles);
    EXPECT_EQ(data.levels[1].sections[1].shift, 4.0f);
    EXPECT_EQ(data.levels[1].sections[1].camera, CurveCamera::Turn);
}

TEST(GamePlayData, BadFilesAreRefusedWithFilePathAndProblem) {
    // One way to damage the content: the file, relative to the content folder, the edit made to
    // its parsed JSON, and the text the loader's error has to start with.
    struct Case {
        const char* file;
        std::function<void(json&)> change;
        const char* message;
    };
    // The edits index straight into the shipped files: level 2 needs a curved section 1 that is
    // not a "shift", level 3 one that is and so has its own seconds. Changing those levels can
    // mean changing these cases. Expected values follow from the tables: swapping ball rows 3 and
    // 4 puts 32 where 2 << 3 = 16 belongs. The name of 5000 letters shows that a long value is
    // shortened with an ellipsis in the message.
    const std::vector<Case> cases = {
        {"levels/level1.json", [](json& j) { j["width"] = 3; },
         "levels/level1.json: $.width: the track is 3 wide, narrower than the player's trackWidth 4"},
        {"levels/level1.json", [](json& j) { j["sections"][1]["kind"] = "ramp"; },
         "levels/level1.json: $.sections[1].kind: expected \"straight\" or \"curved\", found \"ramp\""},
        {"levels/level1.json", [](json& j) { j["sections"][0]["length"] = -5; },
         "levels/level1.json: $.sections[0].length: expected a number in [0, 2000], found -5"},
        {"levels/level1.json", [](json& j) { j["sections"] = json::array(); },
         "levels/level1.json: $.sections: a level needs at least one section"},
        {"levels/level1.json", [](json& j) { j["finale"] = "cake"; },
         "levels/level1.json: $.finale: expected \"glass\" or \"tiles\""},
        {"levels/level1.json", [](json& j) { j["widht"] = 5; },
         "levels/level1.json: $: unknown member \"widht\""},
        {"levels/level1.json",
         [](json& j) {
             j["endPoint"] = {0, 1};
         },
         "levels/level1.json: $.endPoint: expected [x, y, z], found 2 numbers"},
        {"levels/level1.json", [](json& j) { j["completePicture"] = ""; },
         "levels/level1.json: $.completePicture: expected a picture name"},
        {"levels/level2.json", [](json& j) { j["sections"][1].erase("shift"); },
         "levels/level2.json: $.sections[1]: missing member \"shift\""},
        {"levels/level2.json", [](json& j) { j["sections"][1]["camera"] = "right"; },
         "levels/level2.json: $.sections[1].camera: expected \"turn\", \"left\", \"reset\" or \"shift\""},
        {"levels/level2.json", [](json& j) { j["sections"][1]["seconds"] = 2; },
         "levels/level2.json: $.sections[1].seconds: only a \"shift\" section has its own seconds"},
        {"levels/level3.json", [](json& j) { j["sections"][1].erase("seconds"); },
         "levels/level3.json: $.sections[1]: missing member \"seconds\""},
        {"levels/levels.json",
         [](json& j) {
             // The first mention of a file is accepted and the repeat is blamed, so the path ends
             // in [1] and not in [0].
             j["levels"] = {"level1.json", "level1.json"};
         },
         "levels/levels.json: $.levels[1]: \"level1.json\" is listed twice"},
        {"levels/levels.json",
         [](json& j) {
             j["levels"] = {"level1.json", "missing.json"};
         },
         "levels/levels.json: $.levels[1]: the level file \"missing.json\" in levels/ is missing or cannot "
         "be read"},
        {"levels/levels.json", [](json& j) { j["levels"] = {std::string(5000, 'x') + ".json"}; },
         "levels/levels.json: $.levels[0]: the level file \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\" in "
         "levels/ "
         "is missing or cannot be read"},

        {"levels/levels.json", [](json& j) { j["levels"] = json::array(); },
         "levels/levels.json: $.levels: the level table needs at least one level"},
        {"levels/levels.json", [](json& j) { j["levels"] = {"../balls.json"}; },
         "levels/levels.json: $.levels[0]: expected the name of a file in levels/, without folders"},
        {"levels/levels.json", [](json& j) { j["levels"] = {"/etc/passwd"}; },
         "levels/levels.json: $.levels[0]: expected the name of a file in levels/, without folders"},
        {"levels/levels.json",
         [](json& j) {
             j["levels"] = {"level1.json", ".."};
         },
         "levels/levels.json: $.levels[1]: expected the name of a file in levels/, without folders"},
        {"levels/levels.json", [](json& j) { j["levels"] = json::array({""}); },
         "levels/levels.json: $.levels[0]: expected the name of a file in levels/, without folders"},
        {"levels/levels.json",
         [](json& j) { j["levels"] = json(std::vector<std::string>(10'001, "level1.json")); },
         "levels/levels.json: $.levels: at most 10000 elements, found 10001"},
        {"levels/level1.json",
         [](json& j) {
             // 1e308 is valid JSON and fits a double, but a float ends near 3.4e38. The value has
             // to be refused before it is narrowed, and the path names the one coordinate at
             // fault.
             j["endPoint"] = {0, 1e308, 2};
         },
         "levels/level1.json: $.endPoint[1]: expected a number within a float's range"},
        {"balls.json", [](json& j) { j["balls"].erase(10); },
         "balls.json: $.balls: expected 11 rows (2 ... 2048), found 10"},
        {"balls.json", [](json& j) { std::swap(j["balls"][3], j["balls"][4]); },
         "balls.json: $.balls[3].number: row 3 is ball number 16, found 32"},
        {"balls.json", [](json& j) { j["balls"][0]["color"] = "red"; },
         "balls.json: $.balls[0].color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"red\""},
        {"balls.json", [](json& j) { j["balls"][2]["scale"] = 0; },
         "balls.json: $.balls[2].scale: expected a number above 0"},
        {"skins.json", [](json& j) { j["skins"].erase(8); },
         "skins.json: $.skins: expected 9 skins, found 8"},
        {"gameplay.json", [](json& j) { j["player"]["forwardSpeed"] = 0; },
         "gameplay.json: $.player.forwardSpeed: expected a number above 0"},
        {"gameplay.json", [](json& j) { j["camera"].erase("follow"); },
         "gameplay.json: $.camera: missing member \"follow\""},
    };
    for (const Case& c : cases) {
        // A new world and a new copy for each case keep one case's damage out of the next, so the
        // message can only come from this edit.
        testing_support::TestWorld world;
        testing_support::ContentCopy data(world.dataDir());
        data.Edit(c.file, c.change);
        const std::string error = testing_support::DataErrorOf([&] { LoadGamePlayData(data.dir()); });
        // rfind with position 0 can match only at the start, so 0 means the error begins with the
        // expected text and npos means it does not. Several cases leave out the end of the
        // message, for instance what was found instead of "glass" or "tiles".
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
    }
}

TEST(GamePlayData, AFileThatIsNotJsonIsNamed) {
    testing_support::TestWorld world;
    testing_support::ContentCopy data(world.dataDir());
    // The text stops after a comma, inside an object. It is written raw because Edit hands its
    // callback parsed JSON and could not leave a file in this state.
    data.Write("levels/level2.json", "{\"width\": 5,");
    const std::string error = testing_support::DataErrorOf([&] { LoadGamePlayData(data.dir()); });
    // Only the file name and the verdict are fixed here; whatever detail follows them is left
    // open.
    EXPECT_EQ(error.rfind("levels/level2.json: not valid JSON", 0), 0u) << error;
}

} // namespace
