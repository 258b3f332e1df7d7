// The game on screens of other shapes than the default one: tall phones are filled to their edges with
// the track's width in view and the HUD's controls below a notch where a tap presses what is drawn under
// it; a landscape window keeps the portrait screen whole between bars.
#include "content/shared/Screens.h"
#include "game/common/BallControllerBase.h"
#include "game/frontend/UIManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/ScreenFit.h"
#include "tests/app/screen/ScreenRun.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace screen_test;
using testing_support::TestWorld;

namespace {

struct Shape {
    const char* name;
    int width, height; // a third of the phone's pixels each way: the same shape, drawn quicker
    SafeInsets insets; // picture pixels the system keeps for itself
};

// A notch 47 points high and a home indicator of 34, as on a 390 × 844 phone at 3×.
constexpr SafeInsets kNotch{0, 0, 34, 47};
const Shape kShapes[] = {
    {"default_1080x1920", 360, 640, kNotch},
    {"phone_1170x2532", 390, 844, kNotch},
    {"phone_1080x2400", 360, 800, kNotch},
    {"landscapeWindow", 800, 450, {}},
};

const char* const kHudButtons[] = {content::kGalleryButton, content::kSettingsButton, content::kShopButton,
                                   content::kRestartButton};

render::Picture Draw(const Engine& e, render::FrameTarget& target, const window::ScreenFit& fit) {
    app::Screen& screen = Display::Get().screen();
    screen.Gather(e);
    target.Bind();
    screen.Draw({0, 0, target.width(), target.height()}, fit.viewport);
    return target.Read();
}

// Near black on every channel: what the bars are drawn with.
bool Black(const render::Picture& p, int x, int y) {
    const std::uint8_t* px = p.at(x, y);
    return px[0] < 10 && px[1] < 10 && px[2] < 10;
}

int BlackInBox(const render::Picture& p, const PixelBox& box) {
    int black = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            black += Black(p, x, y);
    return black;
}

// What `measure` gives on the default screen, the engine's screen put back after.
template <class F> auto OnDefaultScreen(Engine& e, F measure) {
    ScreenShape& shape = e.System<GameScreen>().shape;
    const ScreenShape real = shape;
    shape = ScreenShape{};
    const auto value = measure();
    shape = real;
    return value;
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    // The level scene a second in, its HUD up and the ball waiting for the tap to play.
    ScreenShapes() : fit(window::FitScreen(GetParam().width, GetParam().height, GetParam().insets)) {
        Display::Get(); // the GL context, before any target is made
        app::SimOptions o;
        o.scene = "GamePlay";
        o.level = 0;
        o.dataDir = world.dataDir() / "run";
        o.echoLog = false;
        o.seconds = 3;
        session = std::make_unique<app::Session>(o, false);
        session->engine().System<GameScreen>().shape = fit.shape;
        while (session->engine().unscaledTime() < 1.0)
            session->Step(o.frameTime);
    }
    Engine& engine() { return session->engine(); }

    TestWorld world;
    window::ScreenFit fit;
    std::unique_ptr<app::Session> session;
};

TEST_P(ScreenShapes, PortraitShapesAreFilledAndWiderOnesKeepTheScreenWholeBetweenBars) {
    const Shape& shape = GetParam();
    render::FrameTarget target(shape.width, shape.height);
    const render::Picture p = Draw(engine(), target, fit);
    if (const char* dir = std::getenv("NUMROLL_TEST_PICTURES"))
        render::WritePng(p, std::filesystem::path(dir) / (std::string(shape.name) + ".png"));
    const int w = shape.width, h = shape.height;
    const render::Viewport& v = fit.viewport;
    if (std::string(shape.name) != "landscapeWindow") {
        EXPECT_EQ(BlackInBox(p, {0, 0, w, 3}), 0) << "no bar above";
        EXPECT_EQ(BlackInBox(p, {0, h - 3, w, h}), 0) << "nor below";
        EXPECT_EQ(BlackInBox(p, {0, 0, 3, h}) + BlackInBox(p, {w - 3, 0, w, h}), 0) << "nor at the sides";
        return;
    }
    EXPECT_NEAR(float(v.width) / float(v.height), 9.0f / 16, 0.01f) << "the whole portrait screen";
    EXPECT_EQ(v.height, h);
    EXPECT_EQ(BlackInBox(p, {0, 0, v.x, h}), v.x * h) << "a bar at the left";
    EXPECT_EQ(BlackInBox(p, {v.x + v.width, 0, w, h}), (w - v.x - v.width) * h) << "and the right";
    EXPECT_EQ(BlackInBox(p, {v.x + 2, 0, v.x + v.width - 2, 3}), 0) << "the game between them";
}

// Each HUD control keeps its distance from the safe area's top edge (so it moves up on a taller screen,
// below the notch) and a tap at the centre of what is drawn of it is taken by it.
TEST_P(ScreenShapes, HudButtonsStayBelowTheNotchAndATapOnWhatIsDrawnPressesThem) {
    Engine& e = engine();
    const ScreenShape& screen = fit.shape;
    render::FrameTarget target(GetParam().width, GetParam().height);
    const render::Picture drawn = Draw(e, target, fit);
    std::optional<Vec2> settings;
    for (const char* name : kHudButtons) {
        SCOPED_TRACE(name);
        GameObject& object = *e.Find(name);
        const ScreenRect rect = PlaceOnScreen(object)->rect;
        EXPECT_GE(rect.min.x, 0);
        EXPECT_LE(rect.max.x, screen.size.x);
        EXPECT_LE(rect.max.y, screen.size.y - screen.safe.top) << "clear of the notch";
        const float fromDefaultTop =
            OnDefaultScreen(e, [&] { return 1920 - PlaceOnScreen(object)->rect.max.y; });
        EXPECT_NEAR(screen.size.y - screen.safe.top - rect.max.y, fromDefaultTop, 0.01f)
            << "pinned to the top";

        Image& image = *object.GetComponent<Image>();
        image.SetEnabled(false);
        const render::Picture without = Draw(e, target, fit);
        image.SetEnabled(true);
        const auto box = ChangedBox(drawn, without, {0, 0, target.width(), target.height()});
        ASSERT_TRUE(box) << "the button is drawn";
        const Vec2 centre{0.5f * float(box->x0 + box->x1), 0.5f * float(box->y0 + box->y1)};
        const Vec2 tap = window::ToGameScreen(centre, target.height(), fit);
        EXPECT_EQ(UiSystem::Get().HitTest(tap), object.GetComponent<Button>())
            << "a tap at " << tap.x << ", " << tap.y;
        if (std::string(name) == content::kSettingsButton) settings = tap;
    }
    // A real tap, through the fingers as the window hands them on: the drawer opens.
    ASSERT_TRUE(settings);
    session->RunAction({{"action", "finger_down"}, {"finger", 0}, {"x", settings->x}, {"y", settings->y}});
    session->Step(1.0 / 60);
    session->RunAction({{"action", "finger_up"}, {"finger", 0}});
    for (int frame = 0; frame < 30; ++frame)
        session->Step(1.0 / 60);
    EXPECT_GT(e.Find("SettingBar")->transform().localScale().x, 0.9f) << "the settings drawer opened";
}

// The screens over the HUD cover all of a tall screen, notch and home indicator included.
TEST_P(ScreenShapes, FullScreenPanelsCoverTheWholeScreen) {
    const auto& ui = *engine().FindObjectOfType<game::UIManager>();
    for (const GameObject* panel : {ui.GameCompleteScreen.get(), ui.BallSelectionScreen.get(),
                                    ui.ShopScreen.get(), ui.MainMenuScreen.get()}) {
        const ScreenRect rect = PlaceOnScreen(*panel)->rect;
        EXPECT_EQ(rect.min, Vec2(0, 0)) << panel->name;
        EXPECT_EQ(rect.max, fit.shape.size) << panel->name;
    }
}

// The horizontal field of view is the default screen's on every shape: the track's edges at the ball are
// where they are on the default screen, inside it, and a finger's travel crosses as much of the track.
TEST_P(ScreenShapes, TheTracksWidthIsInViewAndAFingerCrossesItAsOnTheDefaultScreen) {
    Engine& e = engine();
    const GameObject& player = *e.Find("Player");
    const float half = 0.5f * player.GetComponent<game::BallControllerBase>()->TrackWidth;
    ASSERT_GT(half, 0);
    const Vec3 ball = player.transform().position();
    const auto edges = [&] {
        const Camera& camera = *Camera::main();
        return std::pair{camera.WorldToScreenPoint({-half, ball.y, ball.z}).x,
                         camera.WorldToScreenPoint({half, ball.y, ball.z}).x};
    };
    const auto [left, right] = edges();
    const auto [defaultLeft, defaultRight] = OnDefaultScreen(e, edges);
    EXPECT_GT(left, 0);
    EXPECT_LT(right, fit.shape.size.x);
    EXPECT_NEAR(left, defaultLeft, 0.5f);
    EXPECT_NEAR(right, defaultRight, 0.5f);

    const auto travel = [&] {
        const Camera& camera = *Camera::main();
        const float y = 0.3f * camera.screenSize().y;
        return camera.ScreenToWorldPoint(810, y, 10).x - camera.ScreenToWorldPoint(270, y, 10).x;
    };
    EXPECT_FLOAT_EQ(travel(), OnDefaultScreen(e, travel));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
