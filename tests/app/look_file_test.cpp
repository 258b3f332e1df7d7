// The shipped look covers what the scenes show: no picture of theirs falls back to a blank rectangle.
#include "app/LookFile.h"
#include "app/Session.h"
#include "content/Game.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>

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

} // namespace
