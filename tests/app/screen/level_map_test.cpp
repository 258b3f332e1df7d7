// `numroll shot --map N`: a level drawn from above through the renderer, cut into columns. Each ball
// shows in its colour with its number where it lies, nothing the level holds falls outside the picture,
// and drawing it touches no player's data; `shot` takes --map in place of its times.
#include "app/cli/Cli.h"
#include "app/map/LevelMap.h"
#include "platform/physics/Collider.h"
#include "tests/app/screen/ScreenRun.h"
#include "tests/support/CommandLineRuns.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace screen_test;

struct MapCase {
    const char* name;
    int row;
};

class LevelMapPicture : public ::testing::TestWithParam<MapCase> {};

bool Inside(Vec2 pixel, const render::Picture& p) {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < float(p.width) && pixel.y < float(p.height);
}

TEST_P(LevelMapPicture, EveryBallShowsInItsColourWithItsNumberAndNothingFallsOutside) {
    testing_support::TestWorld world;
    app::SimOptions options;
    options.echoLog = false;
    options.dataDir = world.dataDir() / "player";
    app::LevelMap map(options, GetParam().row);
    const render::Picture p = map.Draw(Display::Get().screen());
    EXPECT_EQ(p.width, map.layout().width());
    EXPECT_EQ(p.height, map.layout().height());
    EXPECT_GT(map.layout().columns, 1) << "a level is longer than it is wide";
    EXPECT_FALSE(std::filesystem::exists(*options.dataDir)) << "the map's run stored nothing of the player's";

    int balls = 0;
    for (const MeshRenderer* r : map.engine().FindObjectsOfType<MeshRenderer>()) {
        if (r->mesh != "sphere" || r->sharedMaterials.size() != 2 || !r->sharedMaterials[1]) continue;
        const GameObject& ball = r->transform().parent()->gameObject();
        const Vec3 centre = r->transform().position();
        const Vec2 at = map.PixelOf(centre);
        ASSERT_TRUE(Inside(at, p)) << ball.name << " at z " << centre.z;
        const int x = int(at.x), y = int(at.y);
        const int q = int(map.PixelOf(centre + Vec3(0.5f * r->transform().lossyScale().x, 0, 0)).x - at.x);
        ASSERT_GT(q, 8) << "a ball is large enough to read its number";
        const Material& colour = *r->sharedMaterials[0];
        const Rgb want{int(colour.color.r * 255), int(colour.color.g * 255), int(colour.color.b * 255)};
        // Between the label and the rim, above or below it (a long number spans the ball), the ball's
        // own colour (the player's is under its skin).
        const PixelBox above{x - 1, y - q * 8 / 10, x + 2, y - q * 6 / 10};
        const PixelBox below{x - 1, y + q * 6 / 10, x + 2, y + q * 8 / 10};
        if (ball.tag != "Player") {
            EXPECT_GT(std::max(ShareOfHue(p, above, want), ShareOfHue(p, below, want)), 0.5)
                << ball.name << " at z " << centre.z;
        }
        // The number at the centre: white ink and its dark outline.
        const PixelBox label{x - q / 3, y - q / 3, x + q / 3, y + q / 3};
        EXPECT_GT(ShareNear(p, label, Hex(0xFFFFFF), 40) + ShareNear(p, label, Hex(0x1B2233), 60), 0.15)
            << ball.name << " at z " << centre.z;
        ++balls;
    }
    EXPECT_GT(balls, 3);
    // Spikes, the finish and the finale's walls or tiles.
    int others = 0;
    for (const Collider* c : map.engine().FindObjectsOfType<Collider>()) {
        const GameObject& o = c->gameObject();
        if (o.tag != "Obstacle" && o.tag != "Finish" && o.name.find("Wall") == std::string::npos &&
            o.name.find("Tile") == std::string::npos)
            continue;
        EXPECT_TRUE(Inside(map.PixelOf(o.transform().position()), p))
            << o.name << " at " << o.transform().position().x << ", " << o.transform().position().y << ", "
            << o.transform().position().z;
        ++others;
    }
    EXPECT_GT(others, 2);
}

// The first level, one with pickups, a curve and the tile finale, one with curves and the glass walls,
// and the longest.
INSTANTIATE_TEST_SUITE_P(Levels, LevelMapPicture,
                         ::testing::Values(MapCase{"First", 0}, MapCase{"PickupsCurveTiles", 6},
                                           MapCase{"CurvesGlassWalls", 11}, MapCase{"Longest", 21}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelMap, ShotWritesThePngAndRefusesARowPastTheLast) {
    testing_support::TestWorld world;
    app::SimOptions options;
    options.echoLog = false;
    app::ShotOptions shot;
    shot.map = 2;
    shot.out = world.dataDir() / "maps";
    const nlohmann::json written = app::DrawLevelMap(options, shot);
    const std::filesystem::path file = shot.out / "level3.png";
    EXPECT_EQ(written["map"], file.string());
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
    shot.map = 1000;
    try {
        app::DrawLevelMap(options, shot);
        ADD_FAILURE() << "a row past the last was drawn";
    } catch (const app::UsageError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("--map: expected a level row from 0 to ", 0), 0u) << e.what();
        EXPECT_EQ(std::string(e.what()).find("1000"), std::string::npos) << "the value is not echoed";
    }
}

TEST(LevelMap, ShotTakesAMapInsteadOfItsTimes) {
    const app::Command shot = app::ParseCommandLine({"shot", "--map", "4", "--out", "maps"});
    EXPECT_EQ(shot.kind, app::Command::Kind::Shot);
    EXPECT_EQ(shot.shot.map, 4);
    EXPECT_EQ(shot.shot.out, std::filesystem::path("maps"));
    testing_support::ExpectRefused({
        {{"shot"}, "shot: --at is missing"},
        {{"sim", "--map", "1"}, "--map: an option of shot"},
        {{"shot", "--map", "-1"}, "--map: expected a level row"},
    });
}

} // namespace
