// `numroll shot --map N`: a level drawn from above shows every ball with its number, every spike, gate
// and pickup, and the finale; `shot` takes --map in place of its times.
#include "app/Cli.h"
#include "app/LevelMap.h"
#include "content/Game.h"
#include "tests/support/CommandLineRuns.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using content::gameplay::Level;

// Each search resumes one character past the start of the last match, so overlapping matches would
// count separately: "aa" is found twice in "aaa". The patterns used below cannot overlap
// themselves, so each drawn element counts once.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(LevelMap, DrawsEveryBallSpikeGateAndPickupOfEachShippedLevelAndItsFinale) {
    const auto data = content::gameplay::LoadGamePlayData(content::BuiltInContentDir());
    for (std::size_t row = 0; row < data.levels.size(); ++row) {
        const Level& level = data.levels[row];
        const std::string svg = app::LevelMapSvg(data, int(row));
        const auto& h = level.hazards;
        // Balls held by a release gate are listed in the gate and not in `h.balls`, so the circle
        // count is checked against the sum of both. It also means that no other mark on the map
        // may be a circle.
        std::size_t held = 0;
        for (const auto& gate : h.releaseGates)
            held += gate.held.size();
        SCOPED_TRACE(level.file);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(svg.rfind("<svg", 0), 0u);
        EXPECT_EQ(Count(svg, "<circle"), h.balls.size() + held);
        EXPECT_EQ(Count(svg, "stroke-dasharray=\"3,2\""), held) << "held balls are drawn dashed";
        EXPECT_EQ(Count(svg, "stroke:#c0392b"), h.spikes.size());
        EXPECT_EQ(Count(svg, "fill:#9fd3f0;fill-opacity:0.7"), h.glassGates.size());
        EXPECT_EQ(Count(svg, ">M</text>"), h.magnets.size());
        EXPECT_EQ(Count(svg, ">S</text>"), h.skinPickups.size());
        EXPECT_NE(
            svg.find(level.finale == content::gameplay::Finale::Tiles ? "tile finale" : "glass wall finale"),
            std::string::npos);
        EXPECT_NE(svg.find("par " + std::to_string(level.par)), std::string::npos);
        // The closing tag and its newline are 7 characters.
        EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    }
}

TEST(LevelMap, ShotWritesTheFileAndRefusesARowPastTheLast) {
    testing_support::TestWorld world;
    app::ShotOptions shot;
    // Rows count from 0 while file names and titles count from 1, so row 2 gives level3.svg and
    // "Level 3".
    shot.map = 2;
    shot.out = world.dataDir();
    const std::filesystem::path file = world.dataDir() / "level3.svg";
    EXPECT_EQ(app::DrawLevelMap({}, shot)["map"], file.string());
    std::ostringstream text;
    // If the file was not written, nothing is copied, the text stays empty and the title check
    // fails.
    text << std::ifstream(file).rdbuf();
    EXPECT_NE(text.str().find("Level 3 (levels/level3.json)"), std::string::npos);
    shot.map = 1000;
    EXPECT_THROW(app::DrawLevelMap({}, shot), app::UsageError);
}

TEST(LevelMap, ShotTakesAMapInsteadOfItsTimes) {
    const app::Command shot = app::ParseCommandLine({"shot", "--map", "4", "--out", "maps"});
    EXPECT_EQ(shot.kind, app::Command::Kind::Shot);
    EXPECT_EQ(shot.shot.map, 4);
    EXPECT_EQ(shot.shot.out, std::filesystem::path("maps"));
    // Without --map, `shot` still needs its times, and the option is refused outside `shot`. The
    // row check at this stage catches a negative number, while a row past the last is refused only
    // when the map is drawn, as the test above shows.
    testing_support::ExpectRefused({
        {{"shot"}, "shot: --at is missing"},
        {{"sim", "--map", "1"}, "--map: an option of shot"},
        {{"shot", "--map", "-1"}, "--map: expected a level row"},
    });
}

} // namespace
