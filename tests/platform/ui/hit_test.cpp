#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace ui_test;

namespace {

TEST(HitTest, TheLaterOfOverlappingSiblingsIsOnTop) {
    UiWorld ui;
    ui.ButtonAt("Below", {0, 0}, {300, 300});
    Button& above = ui.ButtonAt("Above", {100, 0}, {300, 300});
    EXPECT_EQ(ui.HitName(kCentre), "Above");
    EXPECT_EQ(ui.HitName(kCentre + Vec2(-140, 0)), "Below"); // only under the lower one
    EXPECT_EQ(ui.HitName(kCentre + Vec2(0, 400)), "");

    above.gameObject().SetActive(false);
    EXPECT_EQ(ui.HitName(kCentre), "Below");
    above.gameObject().SetActive(true);
    above.SetEnabled(false);
    EXPECT_EQ(ui.HitName(kCentre), "Below");
}

TEST(HitTest, ANonInteractableButtonOnTopTakesThePressAndClicksNothing) {
    UiWorld ui;
    ui.ButtonAt("Below", {0, 0}, {300, 300});
    ui.ButtonAt("Above", {0, 0}, {300, 300}).interactable = false;
    EXPECT_EQ(ui.HitName(kCentre), "");
}

TEST(HitTest, ChildrenAreAboveTheirParentAndBelowItsLaterSiblings) {
    UiWorld ui;
    Button& parent = ui.ButtonAt("Parent", {0, 0}, {400, 400});
    ui.ButtonAt("Child", {0, 0}, {100, 100}, &parent.transform());
    ui.ButtonAt("Cover", {200, 0}, {200, 400});
    EXPECT_EQ(ui.HitName(kCentre), "Child");
    EXPECT_EQ(ui.HitName(kCentre + Vec2(-150, 0)), "Parent");
    EXPECT_EQ(ui.HitName(kCentre + Vec2(150, 0)), "Cover");
}

TEST(HitTest, ImagesBlockUnlessTheyLetThePointerThrough) {
    UiWorld ui;
    ui.ButtonAt("Button", {0, 0}, {300, 300});
    GameObject& panel = ui.Element("Panel", {0, 0}, {1080, 1920});
    Image* image = nullptr;
    ui.world.Build([&] { image = &panel.AddComponent<Image>(); });
    EXPECT_EQ(ui.HitName(kCentre), "");
    image->raycastTarget = false;
    EXPECT_EQ(ui.HitName(kCentre), "Button");
}

TEST(HitTest, AGraphicInsideAButtonClicksThatButton) {
    UiWorld ui;
    Button& button = ui.ButtonAt("Button", {0, 0}, {300, 300});
    GameObject& icon = ui.Element("Icon", {0, 0}, {100, 100}, &button.transform());
    GameObject& label = ui.Element("Label", {0, 0}, {300, 300}, &button.transform());
    ui.world.Build([&] {
        icon.AddComponent<Image>();
        label.AddComponent<Text>().text = "PLAY";
    });
    EXPECT_EQ(ui.HitName(kCentre), "Button");
    label.GetComponent<Text>()->raycastTarget = true; // still inside the button
    EXPECT_EQ(ui.HitName(kCentre), "Button");
}

TEST(HitTest, AnElementScaledToZeroTakesNoPointer) {
    UiWorld ui;
    ui.ButtonAt("Below", {0, 0}, {300, 300});
    Button& drawer = ui.ButtonAt("Drawer", {0, 0}, {300, 300});
    drawer.transform().SetLocalScale({0, 1, 1});
    EXPECT_EQ(ui.HitName(kCentre), "Below");
}

TEST(HitTest, OverlayCanvasesAreAboveCameraCanvasesThenBySortingOrder) {
    UiWorld ui; // its canvas is an overlay
    ui.ButtonAt("OnOverlay", {0, 0}, {300, 300});
    Canvas* cameraCanvas = nullptr;
    Canvas* laterOverlay = nullptr;
    ui.world.Build([&] {
        auto& cam = ui.world.Create("Cam").AddComponent<Camera>();
        cameraCanvas = &ui.world.Create("CameraCanvas").AddComponent<Canvas>();
        cameraCanvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
        cameraCanvas->worldCamera = &cam;
        cameraCanvas->sortingOrder = 50;
        laterOverlay = &ui.world.Create("LaterOverlay").AddComponent<Canvas>();
    });
    ui.ButtonAt("OnCamera", {0, 0}, {300, 300}, &cameraCanvas->transform());
    EXPECT_EQ(ui.HitName(kCentre), "OnOverlay");

    ui.ButtonAt("OnLaterOverlay", {0, 0}, {300, 300}, &laterOverlay->transform());
    EXPECT_EQ(ui.HitName(kCentre), "OnLaterOverlay");
    ui.canvas->sortingOrder = 1;
    EXPECT_EQ(ui.HitName(kCentre), "OnOverlay");
    ui.canvas->SetEnabled(false);
    EXPECT_EQ(ui.HitName(kCentre), "OnLaterOverlay");
    laterOverlay->gameObject().SetActive(false);
    EXPECT_EQ(ui.HitName(kCentre), "OnCamera");
}

} // namespace
