// The shipped look covers what the scenes show: no picture of theirs falls back to a blank rectangle.
#include "app/run/Session.h"
#include "content/Game.h"
#include "content/readers/LookFile.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdexcept>

namespace {

using namespace platform;

TEST(Look, EverySpriteTheScenesNameHasALook) {
    const render::Look look = app::LoadLook(content::BuiltInContentDir());
    for (const char* scene : {"Splash", "GamePlay", "InfiniteMode", "Demo"}) {
        SCOPED_TRACE(scene);
        testing_support::TestWorld world;
        app::SimOptions o;
        o.dataDir = world.dataDir() / "run";
        o.echoLog = false;
        o.seconds = 0.1;
        o.scene = scene;
        app::Session session(o, false);
        session.Step(o.frameTime);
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
        std::ofstream(world.dataDir() / "look.json")
            << R"({"textures": [{"name": "skin_a", "pattern": "patches"}], "sprites": [)" << c.sprite << "]}";
        try {
            const render::Look look = app::LoadLook(world.dataDir());
            EXPECT_STREQ(c.error, "") << "read";
            EXPECT_EQ(look.sprite("icon")->texture, "skin_a");
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), std::string(c.error));
        }
    }
}

} // namespace
