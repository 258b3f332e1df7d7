#include "platform/input/ScriptedFingerSource.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace ui_test;

namespace {

TEST(ClickByName, ClicksOnlyAnActiveInteractableButton) {
    UiWorld ui;
    Button& play = ui.ButtonAt("Play", {0, 0}, {100, 100});
    EXPECT_TRUE(UiSystem::Get().Click("Play"));
    EXPECT_EQ(ui.clicks, (std::vector<std::string>{"Play"}));

    play.gameObject().SetActive(false);
    EXPECT_FALSE(UiSystem::Get().Click("Play"));
    play.gameObject().SetActive(true);
    play.interactable = false;
    EXPECT_FALSE(UiSystem::Get().Click("Play"));
    EXPECT_FALSE(UiSystem::Get().Click("Missing"));
    EXPECT_EQ(ui.clicks.size(), 1u);
}

TEST(ClickByName, TakesTheActiveOneOfSameNamedButtons) {
    UiWorld ui;
    Button& hidden = ui.ButtonAt("Back", {0, 0}, {100, 100});
    Button& shown = ui.ButtonAt("Back", {0, 200}, {100, 100});
    int hiddenClicks = 0, shownClicks = 0;
    hidden.onClick = [&] { ++hiddenClicks; };
    shown.onClick = [&] { ++shownClicks; };
    hidden.gameObject().SetActive(false);
    EXPECT_TRUE(UiSystem::Get().Click("Back"));
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_EQ(shownClicks, 1);
}

TEST(ClickByName, AThrowingHandlerIsLoggedAndTheClickCounts) {
    UiWorld ui;
    ui.ButtonAt("Broken", {0, 0}, {100, 100}).onClick = [] { throw std::runtime_error("no level"); };
    EXPECT_TRUE(UiSystem::Get().Click("Broken"));
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("onClick"), std::string::npos);
    EXPECT_NE(Log::Errors()[0].find("Broken"), std::string::npos);
}

// Notes the finger events it hears next to the clicks, to check the order of the input step.
class FingerNotes : public Behaviour<FingerNotes> {
public:
    std::vector<std::string>* notes = nullptr;
    void OnEnable() override {
        down_ = InputSystem::Get().OnFingerDown(*this, [this](const Finger&) { notes->push_back("down"); });
        up_ = InputSystem::Get().OnFingerUp(*this, [this](const Finger&) { notes->push_back("up"); });
    }
    void OnDisable() override {
        down_.Reset();
        up_.Reset();
    }

private:
    FingerSubscription down_, up_;
};

class PointerClick : public ::testing::Test {
protected:
    double now() { return ui.world.engine().unscaledTime(); }
    void Tap(Vec2 down, Vec2 up) {
        script.Down(now(), 0, down);
        script.Up(now(), 0, up);
        ui.world.RunFrames(1);
    }
    UiWorld ui;
    ScriptedFingerSource& script = InputSystem::Get().AddSource<ScriptedFingerSource>();
};

TEST_F(PointerClick, DownAndUpOnTheSameButtonClickItAfterTheFingerEvents) {
    std::vector<std::string> notes;
    Button& play = ui.ButtonAt("Play", {0, 0}, {200, 200});
    play.onClick = [&] { notes.push_back("click"); };
    ui.world.Build([&] { ui.world.Create("Notes").AddComponent<FingerNotes>().notes = &notes; });
    Tap(kCentre, kCentre + Vec2(50, 50));
    EXPECT_EQ(notes, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerClick, ReleasingElsewhereClicksNothing) {
    ui.ButtonAt("Left", {-300, 0}, {200, 200});
    ui.ButtonAt("Right", {300, 0}, {200, 200});
    Tap(kCentre + Vec2(-300, 0), kCentre + Vec2(300, 0));
    Tap(kCentre + Vec2(-300, 0), kCentre);
    EXPECT_TRUE(ui.clicks.empty());
    Tap(kCentre + Vec2(300, 0), kCentre + Vec2(300, 0));
    EXPECT_EQ(ui.clicks, (std::vector<std::string>{"Right"}));
}

TEST_F(PointerClick, AButtonHiddenWhileHeldIsNotClicked) {
    Button& play = ui.ButtonAt("Play", {0, 0}, {200, 200});
    script.Down(now(), 0, kCentre);
    ui.world.RunFrames(1);
    play.gameObject().SetActive(false);
    script.Up(now(), 0, kCentre);
    ui.world.RunFrames(1);
    EXPECT_TRUE(ui.clicks.empty());
}

TEST_F(PointerClick, TwoFingersClickTheirOwnButtons) {
    ui.ButtonAt("Left", {-300, 0}, {200, 200});
    ui.ButtonAt("Right", {300, 0}, {200, 200});
    script.Down(now(), 0, kCentre + Vec2(-300, 0));
    script.Down(now(), 1, kCentre + Vec2(300, 0));
    script.Up(now(), 1, kCentre + Vec2(300, 0));
    script.Up(now(), 0, kCentre + Vec2(-300, 0));
    ui.world.RunFrames(1);
    EXPECT_EQ(ui.clicks, (std::vector<std::string>{"Right", "Left"}));
}

} // namespace
