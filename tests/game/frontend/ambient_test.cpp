// The ambient behaviours: the turning sky, spinning objects, the frame counter and the page swiper.
#include "game/common/ObjectRotation.h"
#include "game/frontend/FramesPerSecond.h"
#include "game/frontend/PageSwiper.h"
#include "game/frontend/SkyboxRotate.h"
#include "platform/core/Visuals.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/game/frontend/ScreenRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorld;

namespace {

using frontend_test::kFrame;

// The angle is speed times game time since the app started, not since the component was added: one
// second at full scale plus two at half scale make 2, and 3 times 2 gives 6 degrees.
TEST(SkyboxRotateTest, TheSkyAngleFollowsGameTimeSinceTheStart) {
    TestWorld world;
    world.SetFrameTime(kFrame);
    world.RunSeconds(1); // the app has run for a second before the sky turns
    world.Create("Sky").AddComponent<game::skyboxrotate>().time = 3;
    world.engine().SetTimeScale(0.5f);
    world.RunSeconds(2);
    EXPECT_FLOAT_EQ(RenderSettings::skybox()->GetFloat("_Rotation"), 3 * (1 + 2 * 0.5f));
}

TEST(ObjectRotationTest, SpinsAboutItsOwnAxesInTheOrderXYZ) {
    TestWorld world;
    world.SetFrameTime(0.05);
    GameObject& o = world.Create("Spinner");
    o.transform().SetRotation(Euler(10, 20, 30));
    auto& spin = o.AddComponent<game::ObjectRotation>();
    // The rotation set before AddComponent is lost at once, without a frame having run.
    EXPECT_EQ(o.transform().rotation(), IdentityQuat()) << "enabling resets the rotation";
    spin.speed = 200;
    spin.x = spin.z = true;
    world.RunFrames(1);
    // 200 degrees a second for 0.05 s turns 10 degrees about each switched-on axis, x before z.
    const Quat expected = AngleAxis(10, vec3::right) * AngleAxis(10, vec3::forward);
    EXPECT_NEAR(glm::dot(o.transform().rotation(), expected), 1, 1e-5f);
    world.RunFrames(1);
    // The second frame's turns are multiplied on the right, which makes them turns about the
    // object's own axes. The absolute value is needed because a quaternion and its negative
    // describe the same rotation.
    const Quat twice = expected * AngleAxis(10, vec3::right) * AngleAxis(10, vec3::forward);
    EXPECT_NEAR(std::abs(glm::dot(o.transform().rotation(), twice)), 1, 1e-5f);
}

// Switching the component off and on is enough to drop the turn made so far; no frame runs in
// between.
TEST(ObjectRotationTest, ReEnablingStartsAgainFromNoRotation) {
    TestWorld world;
    GameObject& o = world.Create("Spinner");
    auto& spin = o.AddComponent<game::ObjectRotation>();
    spin.speed = 90;
    spin.y = true;
    world.RunSeconds(0.5);
    EXPECT_NE(o.transform().rotation(), IdentityQuat());
    spin.SetEnabled(false);
    spin.SetEnabled(true);
    EXPECT_EQ(o.transform().rotation(), IdentityQuat());
}

TEST(FramesPerSecondTest, ShowsTheMeanRateTwiceASecond) {
    TestWorld world;
    world.SetFrameTime(1.0 / 60);
    GameObject& o = world.Create("Fps");
    auto& text = o.AddComponent<Text>();
    o.AddComponent<game::FramesPerSecond>();
    // 29 frames of 1/60 s make about 0.483 s, just short of the half second; two more pass it.
    world.RunFrames(29);
    EXPECT_EQ(text.text, "") << "not before half a second";
    world.RunFrames(2);
    EXPECT_EQ(text.text, "FPS 60.00");
    text.text = "";
    // The label was emptied, so the text can only come from a second interval; 31 frames last
    // about 0.517 s and cover one.
    world.RunFrames(31);
    EXPECT_EQ(text.text, "FPS 60.00");
}

TEST(FramesPerSecondTest, TheRateOfEachFrameIsScaledByTheTimeScaleAndAPauseCountsForNothing) {
    TestWorld world;
    world.SetFrameTime(1.0 / 50);
    GameObject& o = world.Create("Fps");
    auto& text = o.AddComponent<Text>();
    o.AddComponent<game::FramesPerSecond>().updateInterval = 0.1f;
    world.engine().SetTimeScale(0.5f);
    // The interval runs in scaled time: 0.1 s takes ten frames of 0.01 s, so twelve are enough for
    // one result.
    world.RunFrames(12);
    // Scaled frame time 0.01 s: each frame counts 0.5 / 0.01 = 50.
    EXPECT_EQ(text.text, "FPS 50.00");
    // The scaled frame time is zero now, so these frames must neither be divided by nor enter the
    // mean. After the pause six frames of 0.02 s make 0.12 s, again past the interval.
    world.engine().SetTimeScale(0);
    world.RunFrames(5);
    world.engine().SetTimeScale(1);
    text.text = "";
    world.RunFrames(6);
    EXPECT_EQ(text.text, "FPS 50.00");
}

TEST(FramesPerSecondTest, WithoutATextItSaysSoAndSwitchesItselfOff) {
    TestWorld world;
    auto& fps = world.Create("Fps").AddComponent<game::FramesPerSecond>();
    world.RunFrames(2);
    EXPECT_FALSE(fps.enabled());
    EXPECT_TRUE(Log::Contains("FramesPerSecond needs a Text component"));
    // The message is logged below the level of an error.
    EXPECT_TRUE(Log::Errors().empty());
}

// A panel on a 1080-pixel-wide overlay canvas, with two page dots.
class PageSwiperTest : public ::testing::Test {
protected:
    PageSwiperTest() {
        world.SetFrameTime(kFrame);
        world.Build([&] {
            GameObject& canvas = world.Create("Canvas");
            canvas.AddComponent<Canvas>();
            panel = &world.Create("Pages", &canvas.transform());
            // The panel starts at the middle of the 1080-pixel width, so page one rests at x = 540
            // and each further page lies 1080 lower.
            panel->transform().SetPosition({540, 960, 0});
            swiper = &panel->AddComponent<game::PageSwiper>();
            for (int i = 0; i < 2; ++i) {
                dots[i] = &world.Create("Dot" + std::to_string(i));
                swiper->pageCircle.push_back(*dots[i]);
            }
            dots[1]->SetActive(false);
        });
        world.RunFrames(1);
    }
    // A drag from x = 540 by `pixels` (negative: to the left), then its end.
    void Swipe(float pixels) {
        // The first point is where the finger is now and the second where it went down. OnDrag
        // comes before OnEndDrag as in a real gesture, so settling begins from the dragged place.
        const game::PointerEventData drag{{540 + pixels, 900}, {540, 900}};
        swiper->OnDrag(drag);
        swiper->OnEndDrag(drag);
    }
    float X() const { return panel->transform().position().x; }

    TestWorld world;
    GameObject* panel = nullptr;
    game::PageSwiper* swiper = nullptr;
    GameObject* dots[2] = {};
};

TEST_F(PageSwiperTest, ThePanelFollowsTheFingerWhileDragged) {
    // The panel moves by the finger's whole way since the press, 440 - 540 = -100, and not by the
    // step since the last event; the second drag therefore gives 700 and not 600.
    swiper->OnDrag({{440, 900}, {540, 900}});
    EXPECT_EQ(X(), 440);
    swiper->OnDrag({{700, 900}, {540, 900}});
    EXPECT_EQ(X(), 700);
}

TEST_F(PageSwiperTest, ASwipeBelowTheThresholdSettlesBackAndOneAtItTurnsThePage) {
    swiper->totalPages = 3;
    // 108 of 1080 pixels is below the threshold, so the page number stays and the panel slides
    // back.
    Swipe(-108); // 10 % of the width
    EXPECT_EQ(swiper->currentPage, 1);
    world.RunSeconds(0.6);
    EXPECT_EQ(X(), 540);

    Swipe(-216); // 20 %: the finger moved left, the next page comes in from the right
    EXPECT_EQ(swiper->currentPage, 2);
    EXPECT_FALSE(dots[0]->activeSelf());
    EXPECT_TRUE(dots[1]->activeSelf());
    world.RunSeconds(0.25);
    // Halfway through the slide the panel lies between the release point at 540 - 216 = 324 and
    // its target at -540.
    EXPECT_GT(X(), -540);
    EXPECT_LT(X(), 540 - 216);
    world.RunSeconds(0.3);
    EXPECT_EQ(X(), -540) << "settles exactly one screen width to the left";

    // A swipe to the right, well over the threshold, goes back a page and restores the dots.
    Swipe(400);
    world.RunSeconds(0.6);
    EXPECT_EQ(swiper->currentPage, 1);
    EXPECT_EQ(X(), 540);
    EXPECT_TRUE(dots[0]->activeSelf());
    EXPECT_FALSE(dots[1]->activeSelf());
}

// With totalPages left at its default, even a swipe of more than half the width in either
// direction finds no page to turn to.
TEST_F(PageSwiperTest, NoSwipeChangesTheOnlyPage) {
    for (const float pixels : {-600.0f, 600.0f}) {
        Swipe(pixels);
        world.RunSeconds(0.6);
        EXPECT_EQ(swiper->currentPage, 1);
        EXPECT_EQ(X(), 540);
    }
}

TEST_F(PageSwiperTest, OnThirdPagesTheDotsKeepTheirState) {
    swiper->totalPages = 3;
    Swipe(-300);
    world.RunSeconds(0.6);
    Swipe(-300);
    world.RunSeconds(0.6);
    EXPECT_EQ(swiper->currentPage, 3);
    // Two pages on, the panel rests at 540 - 2160 = -1620.
    EXPECT_EQ(X(), 540 - 2 * 1080);
    // There are only two dots; page three leaves them as page two set them.
    EXPECT_FALSE(dots[0]->activeSelf());
    EXPECT_TRUE(dots[1]->activeSelf());
}

TEST_F(PageSwiperTest, SmoothMoveFollowsASmoothstepAndEndsOnTheTarget) {
    const Vec3 from{0, 0, 0}, to{100, 0, 0};
    swiper->StartSequence(swiper->SmoothMove(from, to, 0.5f));
    // One frame of 1/64 s out of 0.5 s is t = 0.03125, and 3t² - 2t³ puts the panel at about 0.29
    // of 100 before any frame has run.
    EXPECT_NEAR(X(), 100 * (3 * 0.03125f * 0.03125f - 2 * 0.03125f * 0.03125f * 0.03125f), 1e-3f)
        << "the first step runs at once";
    // The first step has already used one frame, so one frame less than 0.25 s brings t to 0.5,
    // where the curve gives exactly half the way.
    world.RunSeconds(0.25 - kFrame);
    EXPECT_NEAR(X(), 50, 1e-3f);
    world.RunSeconds(0.5);
    // Running past the end must leave the panel on the target itself, hence the exact comparison.
    EXPECT_EQ(X(), 100);
}

} // namespace
