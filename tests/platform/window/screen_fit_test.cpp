#include "platform/window/ScreenFit.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::window;

namespace {

struct FitCase {
    const char* name;
    int width, height;
    render::Viewport viewport;
    Vec2 size;
};

class FitScreenShapes : public ::testing::TestWithParam<FitCase> {};

// Portrait phones from 9:16 to 9:21 are filled edge to edge; a wider window keeps the 9:16 screen between
// bars at the sides, a taller one the 9:21 screen between bars above and below.
TEST_P(FitScreenShapes, FillsPortraitShapesAndKeepsThePlayAreaWholeOnOthers) {
    const FitCase& c = GetParam();
    const ScreenFit fit = FitScreen(c.width, c.height);
    EXPECT_EQ(fit.viewport.x, c.viewport.x);
    EXPECT_EQ(fit.viewport.y, c.viewport.y);
    EXPECT_EQ(fit.viewport.width, c.viewport.width);
    EXPECT_EQ(fit.viewport.height, c.viewport.height);
    EXPECT_FLOAT_EQ(fit.shape.size.x, c.size.x);
    EXPECT_NEAR(fit.shape.size.y, c.size.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FitScreenShapes,
    ::testing::Values(FitCase{"default", 1080, 1920, {0, 0, 1080, 1920}, {1080, 1920}},
                      FitCase{"halfDefault", 540, 960, {0, 0, 540, 960}, {1080, 1920}},
                      FitCase{"iPhone", 1170, 2532, {0, 0, 1170, 2532}, {1080, 2337.23f}},
                      FitCase{"twentyByNine", 1080, 2400, {0, 0, 1080, 2400}, {1080, 2400}},
                      FitCase{"nineByTwentyOne", 900, 2100, {0, 0, 900, 2100}, {1080, 2520}},
                      FitCase{"tallerThanAnyPhone", 900, 2400, {0, 150, 900, 2100}, {1080, 2520}},
                      FitCase{"landscapeWindow", 1600, 900, {547, 0, 506, 900}, {1080, 1920}},
                      FitCase{"tablet", 1536, 2048, {192, 0, 1152, 2048}, {1080, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FitScreen, SafeInsetsBecomeGamePixelsAndThoseOverBarsAreDropped) {
    // A 390 × 844 phone at 3×: 47 points of notch, 34 of home indicator.
    const ScreenFit phone = FitScreen(1170, 2532, {0, 0, 34 * 3, 47 * 3});
    EXPECT_NEAR(phone.shape.safe.top, 141 * 1080.0f / 1170, 1e-3f);
    EXPECT_NEAR(phone.shape.safe.bottom, 102 * 1080.0f / 1170, 1e-3f);
    EXPECT_EQ(phone.shape.safe.left, 0);
    // Between bars 150 pixels high, a 100 pixel notch falls on the bar and a 200 pixel one partly.
    EXPECT_EQ(FitScreen(900, 2400, {0, 0, 0, 100}).shape.safe.top, 0);
    EXPECT_NEAR(FitScreen(900, 2400, {0, 0, 0, 200}).shape.safe.top, 50 * 1080.0f / 900, 1e-3f);
}

TEST(FitScreen, PointsMapBothWaysThroughTheFit) {
    for (const auto& [w, h] : {std::pair{1170, 2532}, {1600, 900}, {900, 2400}}) {
        const ScreenFit fit = FitScreen(w, h);
        for (const Vec2 game : {Vec2(0, 0), Vec2(540, 960), Vec2(1000, fit.shape.size.y - 10)}) {
            const Vec2 back = ToGameScreen(ToFramebuffer(game, h, fit), h, fit);
            EXPECT_NEAR(back.x, game.x, 0.01f) << w << "x" << h;
            EXPECT_NEAR(back.y, game.y, 0.01f) << w << "x" << h;
        }
        // The top left corner of the framebuffer is the game screen's top left, or clamped to it.
        const Vec2 corner = ToGameScreen({0, 0}, h, fit);
        EXPECT_EQ(corner.x, 0);
        EXPECT_FLOAT_EQ(corner.y, fit.shape.size.y);
    }
}

} // namespace
