// The shipped look covers what the scenes show: no picture of theirs falls back to a blank rectangle.
#include "app/run/Session.h"
#include "content/Game.h"
#include "content/readers/LookFile.h"
#include "platform/ui/Image.h"
#include "tests/support/CommandLineRuns.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdexcept>

namespace {

using namespace platform;

// Builds each scene in its own world and compares the sprite names of its images with the look. A
// scene added to the game is covered only once its name joins this list.
TEST(Look, EverySpriteTheScenesNameHasALook) {
    const render::Look look = app::LoadLook(content::BuiltInContentDir());
    for (const char* scene : {"Splash", "GamePlay", "InfiniteMode", "Demo"}) {
        SCOPED_TRACE(scene);
        testing_support::TestWorld world;
        const app::SimOptions o = testing_support::SceneRun(world, scene, 0.1);
        app::Session session(o, false);
        // One frame is stepped so that the images are looked up in a scene that has started
        // running.
        session.Step(o.frameTime);
        // All the gaps of a scene are gathered before the check, so one failure lists every one of
        // them. An image without a sprite name is no gap, and the set folds repeats of the same
        // sprite on objects of the same name.
        std::set<std::string> missing;
        for (const Image* image : session.engine().FindObjectsOfType<Image>(true))
            if (!image->sprite.empty() && !look.sprite(image->sprite))
                missing.insert(image->sprite + " (" + image->gameObject().name + ")");
        EXPECT_TRUE(missing.empty()) << "without a look: " << testing::PrintToString(missing);
        session.Finish();
    }
}

// A sprite painted as a texture look must be a ball and name a look of the file: otherwise the file is
// refused with its name and the sprite's path.
TEST(Look, ASpritePaintedAsATextureMustBeABallNamingOneOfTheTextures) {
    // The three rows cover a valid pairing, a ball naming a texture that the file does not define,
    // and a shape other than a ball naming one that it does. The last two each break a single
    // rule, so the expected message shows which rule refused the file.
    const struct {
        const char* sprite;
        const char* error; // empty: read
    } cases[] = {
        {R"({"name": "icon", "shape": "ball", "texture": "skin_a"})", ""},
        {R"({"name": "icon", "shape": "ball", "texture": "skin_b"})",
         "look.json: $.sprites[0].texture: expected the name of one of the textures, found \"skin_b\""},
        {R"({"name": "icon", "shape": "round", "texture": "skin_a"})",
         "look.json: $.sprites[0].texture: only a ball is painted with a texture"},
    };
    testing_support::TestWorld world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before it is loaded. Opening it again for the next case replaces the previous
        // text.
        std::ofstream(world.dataDir() / "look.json")
            << R"({"textures": [{"name": "skin_a", "pattern": "patches"}], "sprites": [)" << c.sprite << "]}";
        try {
            const render::Look look = app::LoadLook(world.dataDir());
            // Reaching this line means the file was read, which is a failure for a case that
            // expects an error.
            EXPECT_STREQ(c.error, "") << "read";
            EXPECT_EQ(look.sprite("icon")->texture, "skin_a");
        } catch (const std::exception& e) {
            // An unexpected refusal of the valid case fails here too, because its expected text is
            // empty.
            EXPECT_EQ(e.what(), std::string(c.error));
        }
    }
}

// Lists, names and symbols have caps and the light's direction a range: a file cannot make the game
// spend memory or time on them. The error names the file, the path and the limit.
TEST(Look, ListsNamesAndNumbersAreHeldToTheirLimits) {
    // Joins n copies of an item into a JSON array with commas only between them: three copies of
    // `x` give `[x,x,x]`, and none give `[]`.
    const auto repeated = [](const std::string& item, std::size_t n) {
        std::string list = "[";
        for (std::size_t i = 0; i < n; ++i)
            list += (i ? "," : "") + item;
        return list + "]";
    };
    // Most sizes are one past their limit, 101 bytes against 100 or 10001 elements against 10000,
    // so loosening a limit by one fails a case. A mark has two caps: the first row has 6
    // characters in 10 bytes and passes both, while nine digits pass the 32 bytes but not the 8
    // characters. The direction of 1e-9 is within the range of each component and is refused for
    // its length. The long pattern name shows that a message quotes only the beginning of an
    // overlong value.
    const struct {
        std::string look;
        const char* error; // empty: read
    } cases[] = {
        {R"({"sprites": [{"name": "icon", "mark": "≋✓2048"}]})", ""},
        {R"({"sprites": [{"name": "icon", "mark": ")" + std::string(1'000'000, 'M') + R"("}]})",
         "look.json: $.sprites[0].mark: expected at most 32 bytes, found 1000000"},
        {R"({"sprites": [{"name": "icon", "mark": "123456789"}]})",
         "look.json: $.sprites[0].mark: expected a short symbol of at most 8 characters, found 9"},
        {R"({"sprites": [{"name": ")" + std::string(101, 'n') + R"("}]})",
         "look.json: $.sprites[0].name: expected at most 100 bytes, found 101"},
        {R"({"textures": [{"name": ")" + std::string(101, 'n') + R"("}]})",
         "look.json: $.textures[0].name: expected at most 100 bytes, found 101"},
        {R"({"bursts": [{"object": ")" + std::string(101, 'n') + R"("}]})",
         "look.json: $.bursts[0].object: expected at most 100 bytes, found 101"},
        {R"({"textures": )" + repeated(R"({"name": "t"})", 10'001) + "}",
         "look.json: $.textures: at most 10000 elements, found 10001"},
        {R"({"sprites": )" + repeated(R"({"name": "s"})", 10'001) + "}",
         "look.json: $.sprites: at most 10000 elements, found 10001"},
        {R"({"bursts": )" + repeated(R"({"object": "b"})", 10'001) + "}",
         "look.json: $.bursts: at most 10000 elements, found 10001"},
        {R"({"light": {"direction": [1e30, -1, 0], "color": "#FFFFFF", "ambient": 0.5}})",
         "look.json: $.light.direction[0]: expected a number in [-1000, 1000], found 1e+30"},
        {R"({"light": {"direction": [0, 1e-9, 0], "color": "#FFFFFF", "ambient": 0.5}})",
         "look.json: $.light.direction: expected a direction, found the zero vector or nearly"},
        {R"({"defaultBurst": {"size": 1e-300}})",
         "look.json: $.defaultBurst.size: expected a number in [0.01, 10], found 1e-300"},
        {R"({"textures": [{"name": "t", "pattern": ")" + std::string(5000, 'p') + R"("}]})",
         "look.json: $.textures[0].pattern: expected one of plain, stripes, checker, dots, seams, rainbow, "
         "marble, cracks, bands, glints, tips, patches, curve, tiles, found "
         "\"pppppppppppppppppppppppppppppppppppppppp…\""},
    };
    testing_support::TestWorld world;
    for (const auto& c : cases) {
        // Some texts run to a million bytes, so only the first 60 are put in a failure's trace.
        SCOPED_TRACE(c.look.substr(0, 60));
        std::ofstream(world.dataDir() / "look.json", std::ios::trunc) << c.look;
        // Stays empty when the file is read, so the one comparison at the end serves both accepted
        // and refused cases.
        std::string error;
        try {
            app::LoadLook(world.dataDir());
        } catch (const platform::DataError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
