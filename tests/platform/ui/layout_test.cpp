#include "platform/ui/UiLayout.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace ui_test;

namespace {

void ExpectRect(const GameObject& o, Vec2 min, Vec2 max) {
    const auto place = PlaceOnScreen(o);
    ASSERT_TRUE(place.has_value()) << o.name;
    EXPECT_NEAR(place->rect.min.x, min.x, 1e-3f) << o.name;
    EXPECT_NEAR(place->rect.min.y, min.y, 1e-3f) << o.name;
    EXPECT_NEAR(place->rect.max.x, max.x, 1e-3f) << o.name;
    EXPECT_NEAR(place->rect.max.y, max.y, 1e-3f) << o.name;
}

struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 expectedMin, expectedMax;
};

class RectOnCanvas : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectOnCanvas, PlacedFromAnchorsPivotPositionAndSize) {
    UiWorld ui;
    const RectCase& c = GetParam();
    GameObject& o = ui.Element(c.name, {0, 0}, {0, 0});
    auto* r = o.GetComponent<RectTransform>();
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.anchoredPosition;
    r->sizeDelta = c.sizeDelta;
    ExpectRect(o, c.expectedMin, c.expectedMax);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RectOnCanvas,
    ::testing::Values(
        RectCase{
            "centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 0}, {200, 100}, {540, 910}, {740, 1010}},
        RectCase{"bottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20}, {60, 80}},
        RectCase{"topRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {970, 1810}, {1070, 1910}},
        RectCase{"stretchedWithMargins",
                 {0, 0},
                 {1, 1},
                 {.5f, .5f},
                 {0, 0},
                 {-100, -200},
                 {50, 100},
                 {1030, 1820}},
        RectCase{"bottomBar", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 150}, {0, 30}, {1080, 180}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiLayout, ScaleActsAboutThePivotAndCarriesToChildren) {
    UiWorld ui;
    GameObject& panel = ui.Element("Panel", {0, 0}, {400, 400});
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    GameObject& child = ui.Element("Child", {0, 0}, {100, 100}, &panel.transform());
    auto* r = child.GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = {1, 1}; // the panel's top-right corner
    r->pivot = {0, 0};
    ExpectRect(panel, {440, 860}, {640, 1060});
    ExpectRect(child, {640, 1060}, {690, 1110});
}

TEST(UiLayout, AnObjectWithoutRectTransformTakesItsParentsRectangle) {
    UiWorld ui;
    GameObject& panel = ui.Element("Panel", {-100, 0}, {300, 200});
    GameObject* plain = nullptr;
    ui.world.Build([&] { plain = &ui.world.Create("Plain", &panel.transform()); });
    ExpectRect(*plain, {290, 860}, {590, 1060});
}

TEST(UiLayout, TheCanvasCoversItsCamerasScreenInCameraMode) {
    UiWorld ui;
    ui.world.Build([&] {
        auto& cam = ui.world.Create("Cam").AddComponent<Camera>();
        cam.fixedScreenSize = Vec2(720, 1280);
        ui.canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
        ui.canvas->worldCamera = &cam;
    });
    GameObject& full = ui.Element("Full", {0, 0}, {0, 0});
    full.GetComponent<RectTransform>()->Stretch();
    ExpectRect(full, {0, 0}, {720, 1280});
}

TEST(UiLayout, NothingOffACanvasOrOnADisabledOneIsPlaced) {
    UiWorld ui;
    GameObject* loose = nullptr;
    ui.world.Build([&] { loose = &ui.world.Create("Loose"); });
    EXPECT_FALSE(PlaceOnScreen(*loose).has_value());
    GameObject& o = ui.Element("On", {0, 0}, {10, 10});
    EXPECT_TRUE(PlaceOnScreen(o).has_value());
    ui.canvas->SetEnabled(false);
    EXPECT_FALSE(PlaceOnScreen(o).has_value());
}

struct FillCase {
    float set;
    float expected;
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, IsClampedToZeroOne) {
    Image image;
    image.SetFillAmount(GetParam().set);
    EXPECT_FLOAT_EQ(image.fillAmount(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Amounts, ImageFill,
                         ::testing::Values(FillCase{-0.5f, 0}, FillCase{0, 0}, FillCase{0.3f, 0.3f},
                                           FillCase{1, 1}, FillCase{1.7f, 1},
                                           FillCase{std::numeric_limits<float>::quiet_NaN(), 0}));

} // namespace
