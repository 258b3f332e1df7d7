// Reading the gameplay tuning, the ball table, the skins and the level list (formats in
// content/README.md).
#include "content/readers/GamePlayData.h"
#include "content/readers/JsonValues.h"
#include "content/readers/SceneData.h"

#include <fstream>
#include <set>

namespace content::gameplay {

using platform::JsonNode;

namespace {

// Every speed, width and sensitivity must be above 0, while startZ may be 0.
PlayerTuning ReadPlayer(const JsonNode& node) {
    node.OnlyKeys({"forwardSpeed", "sideSpeed", "trackWidth", "touchSensitivity", "startZ"});
    // The values fill PlayerTuning by position. All five are floats, so a swapped pair would still
    // compile and the order here must follow the struct's.
    return {ReadPositive(node["forwardSpeed"], 100), ReadPositive(node["sideSpeed"], 1000),
            ReadPositive(node["trackWidth"], 100), ReadPositive(node["touchSensitivity"], 100),
            float(node["startZ"].AsNumber(0, 100))};
}

// Row i stands for 2^(i+1): merging moves one row down, the obstacle penalty one row up.
std::vector<BallRow> ReadBalls(const JsonNode& root) {
    root.OnlyKeys({"balls"});
    const JsonNode rows = root["balls"];
    // The count is settled before the loop, so i runs from 0 to 10 and the shift below stays
    // within 2 to 2048.
    if (rows.size() != kBallRows)
        rows.Fail("expected " + std::to_string(kBallRows) + " rows (2 ... 2048), found " +
                  std::to_string(rows.size()));
    std::vector<BallRow> balls;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JsonNode row = rows.at(i);
        row.OnlyKeys({"name", "number", "scale", "color"});
        // Row 0 must carry 2, row 3 must carry 16 and row 10 must carry 2048. A row out of order
        // therefore stops the load instead of giving a ball another's size and colour.
        const int expected = 2 << i;
        const JsonNode number = row["number"];
        if (number.AsInt() != expected)
            number.Fail("row " + std::to_string(i) + " is ball number " + std::to_string(expected) +
                        ", found " + std::to_string(number.AsInt()));
        balls.push_back(
            {row["name"].AsString(), expected, ReadPositive(row["scale"], 10), ReadColor(row["color"])});
    }
    return balls;
}

// Checks each listed name before opening its file, then hands the parsed file to ReadLevel. The
// result keeps the order of the list, and the first bad entry ends the whole load.
std::vector<Level> ReadLevels(const std::filesystem::path& contentDir, const PlayerTuning& player,
                              const FinaleLayouts& finales) {
    const JsonNode root = LoadDataFile(contentDir, "levels/levels.json");
    root.OnlyKeys({"levels"});
    const JsonNode list = root["levels"];
    if (list.size() == 0) list.Fail("the level table needs at least one level");
    std::set<std::string> seen;
    std::vector<Level> levels;
    for (std::size_t i = 0, count = list.ListSize(); i < count; ++i) {
        const std::string name = list.at(i).AsString();
        // A level is a file of levels/ itself, never one elsewhere.
        if (name.empty() || name == "." || name == ".." ||
            name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
            list.at(i).Fail("expected the name of a file in levels/, without folders");
        // insert reports false for a name already in the set, which is how the second mention is
        // caught.
        if (!seen.insert(name).second) list.at(i).Fail(platform::Quoted(name) + " is listed twice");
        const std::string file = "levels/" + name;
        // Named by its place in the list: the entry alone does not say which list holds it.
        std::error_code error;
        // With the error_code overload a failed lookup gives false instead of a filesystem
        // exception. The trial opening also catches a file that exists but cannot be read.
        if (!std::filesystem::is_regular_file(contentDir / file, error) || !std::ifstream(contentDir / file))
            list.at(i).Fail("the level file " + platform::Quoted(name) +
                            " in levels/ is missing or cannot be read");
        levels.push_back(ReadLevel(LoadDataFile(contentDir, file), file, player, finales));
    }
    return levels;
}

} // namespace

// The player tuning has to be read before the levels, because ReadLevel compares each level's
// width with player.trackWidth.
GamePlayData LoadGamePlayData(const std::filesystem::path& contentDir) {
    GamePlayData data;
    const JsonNode tuning = LoadDataFile(contentDir, "gameplay.json");
    tuning.OnlyKeys({"player", "camera"});
    data.player = ReadPlayer(tuning["player"]);
    data.camera = ReadCamera(tuning["camera"]);
    data.balls = ReadBalls(LoadDataFile(contentDir, "balls.json"));
    data.skins = ReadSkins(LoadDataFile(contentDir, "skins.json"));
    // The finale layouts are a temporary that lives until ReadLevels returns, so the reference
    // passed on to each ReadLevel call stays valid.
    data.levels =
        ReadLevels(contentDir, data.player, ReadFinaleLayouts(LoadDataFile(contentDir, "finales.json")));
    return data;
}

} // namespace content::gameplay
