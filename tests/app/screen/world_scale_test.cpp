// The world drawn at a lower render scale and stretched over the screen, the UI at the screen's own
// pixels: the picture of the world stays close to the full one, and the UI's pixels stay exactly sharp.
#include "content/shared/Screens.h"
#include "tests/app/screen/ScreenRun.h"
#include "tests/support/CommandLineRuns.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace screen_test;

namespace {

TEST(WorldScale, TheWorldIsStretchedFromFewerPixelsAndTheUiKeepsAllOfItsOwn) {
    testing_support::TestWorld world;
    const app::SimOptions o = testing_support::SceneRun(world, "GamePlay", 2);
    Display& display = Display::Get();
    app::Session session(o, false);
    while (session.engine().unscaledTime() < 1.0)
        session.Step(o.frameTime);
    const Engine& e = session.engine();
    const auto draw = [&](float scale) {
        display.screen().Gather(e);
        display.target().Bind();
        const render::Viewport full{0, 0, kWidth, kHeight};
        display.screen().Draw(full, full, scale);
        return display.target().Read();
    };
    const render::Picture whole = draw(1), scaled = draw(2.0f / 3);
    if (const char* dir = std::getenv("NUMROLL_TEST_PICTURES"))
        render::WritePng(scaled, std::filesystem::path(dir) / "world_scale_2_3.png");

    // The HUD's buttons, the middle of each (round ones let the world show at their corners): the very
    // same pixels.
    for (const char* name : {content::kSettingsButton, content::kRestartButton, content::kShopButton}) {
        PixelBox box = *BoxOf(e, name);
        const int w = box.x1 - box.x0, h = box.y1 - box.y0;
        box = {box.x0 + w / 4, box.y0 + h / 4, box.x1 - w / 4, box.y1 - h / 4};
        EXPECT_EQ(ShareChanged(whole, scaled, box, 0), 0) << name << " drawn at the screen's pixels";
    }
    // The world below the HUD: the same picture to the eye, yet drawn from fewer pixels.
    const PixelBox track{0, kHeight / 3, kWidth, kHeight};
    EXPECT_LT(ShareChanged(whole, scaled, track, 48), 0.03) << "the same picture";
    EXPECT_GT(ShareChanged(whole, scaled, track, 0), 0.05) << "from fewer pixels";
}

} // namespace
