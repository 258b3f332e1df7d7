// The UI animator's runs: slides along one or both axes, the pop, the fade, the colour tween, unscaled
// tweens against a slowed clock, repetition, and runs cancelled by disabling during their delay.
#include "game/frontend/UIAnimator.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/frontend/ScreenRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using game::UIAnimator;
using platform::tween::Ease;
using platform::tween::Evaluate;
using testing_support::TestWorld;

namespace {

using frontend_test::kFrame;

class UIAnimatorTest : public ::testing::Test {
protected:
    UIAnimatorTest() { world.SetFrameTime(kFrame); }

    // An element with a rectangle, an image and a text; `configure` sets the animator before it wakes.
    template <class F> UIAnimator& Element(F&& configure, bool active = true) {
        // The animator is configured inside Build because its run starts when it is enabled,
        // unless StartOnEnable is off; flags set after Build would come too late for that first
        // run.
        world.Build([&] {
            element = &world.Create("Element");
            rect = &element->AddComponent<platform::RectTransform>();
            image = &element->AddComponent<platform::Image>();
            // The channels differ from one another so that the fade test can tell that red and
            // green were left alone.
            image->color = {0.2f, 0.4f, 0.6f, 1};
            text = &element->AddComponent<platform::Text>();
            animator = &element->AddComponent<UIAnimator>();
            configure(*animator);
            element->SetActive(active);
        });
        return *animator;
    }
    float X() const { return rect->anchoredPosition.x; }
    float Y() const { return rect->anchoredPosition.y; }
    // One axis stands for the whole scale; the tests do not look at y or z.
    float Scale() const { return element->transform().localScale().x; }

    TestWorld world;
    platform::GameObject* element = nullptr;
    platform::RectTransform* rect = nullptr;
    platform::Image* image = nullptr;
    platform::Text* text = nullptr;
    UIAnimator* animator = nullptr;
};

TEST_F(UIAnimatorTest, SlideAlongXKeepsYAndUsesTheXEase) {
    Element([](UIAnimator& a) {
        a.MoveInX = true;
        a.StartX = -100;
        a.EndX = 100;
        // The two eases lie far apart at half time: InQuad gives 0.25, so x is near -50, while
        // OutQuad gives 0.75 and x near 50. The tolerance of 8 allows for a frame of lag but not
        // for the wrong ease.
        a.XEasy = Ease::InQuad;
        a.YEasy = Ease::OutQuad;
    });
    // Set after the element has woken, so a slide that wrote its own y in any later frame would
    // overwrite the 40.
    rect->anchoredPosition.y = 40;
    world.RunSeconds(0.5);
    EXPECT_NEAR(X(), -100 + 200 * Evaluate(Ease::InQuad, 0.5f), 8);
    EXPECT_EQ(Y(), 40);
    world.RunSeconds(0.5);
    EXPECT_EQ(X(), 100);
}

TEST_F(UIAnimatorTest, SlideAlongBothAxesIsOneTweenWithTheYEase) {
    Element([](UIAnimator& a) {
        a.MoveInX = a.MoveInY = true;
        a.StartX = 0;
        a.EndX = 300;
        a.StartY = -600;
        a.EndY = 0;
        a.XEasy = Ease::InExpo; // not used
        a.YEasy = Ease::OutCubic;
    });
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Y(), -600);
    world.RunSeconds(0.25);
    // OutCubic at a quarter is 1 - 0.75^3, about 0.58, which puts x near 173 and y near -253.
    // InExpo would still leave x within a few units of 0.
    const float progress = Evaluate(Ease::OutCubic, 0.25f);
    EXPECT_NEAR(X(), 300 * progress, 15);
    EXPECT_NEAR(Y(), -600 + 600 * progress, 30);
    // Each axis is turned into its own share of the way, so the 300 and 600 units can be compared
    // directly, without the frame lag that the checks above have to allow for.
    EXPECT_NEAR((X() - 0) / 300, (Y() + 600) / 600, 1e-4) << "both axes move together";
    world.RunSeconds(0.75);
    EXPECT_EQ(X(), 300);
    EXPECT_EQ(Y(), 0);
}

TEST_F(UIAnimatorTest, PopGrowsToFullSizeInHalfTheScaleTimeAndShrinksBackInTheOtherHalf) {
    Element([](UIAnimator& a) {
        a.ScaleXY = a.PopingEffect = true;
        a.StartScale = 0;
        a.EndScale = 1;
        a.ScaleTime = 0.5f;
    });
    EXPECT_EQ(Scale(), 0) << "start pose at once";
    world.RunSeconds(0.125);
    EXPECT_GT(Scale(), 0);
    // Two steps of 0.125 s make 0.25 s, half of ScaleTime, where the growing half must have ended
    // exactly at EndScale before the shrinking half begins.
    world.RunSeconds(0.125);
    EXPECT_EQ(Scale(), 1) << "full size after 0.25 s";
    world.RunSeconds(0.125);
    EXPECT_LT(Scale(), 1);
    world.RunSeconds(0.125);
    EXPECT_EQ(Scale(), 0) << "nothing again after 0.5 s";
}

TEST_F(UIAnimatorTest, ScaleWithoutPopTweensOnceToTheEndScale) {
    Element([](UIAnimator& a) {
        a.ScaleXY = true;
        a.StartScale = 0.5f;
        a.EndScale = 2;
        a.ScaleEase = Ease::Linear;
    });
    // 1.25 is the midpoint between 0.5 and 2, so with a linear ease the scale time left at its
    // default must be 0.5 s.
    world.RunSeconds(0.25);
    EXPECT_NEAR(Scale(), 1.25f, 0.1f);
    // The run goes well past the end of the tween, so a scale that shrank back as the pop does
    // would show here.
    world.RunSeconds(1);
    EXPECT_EQ(Scale(), 2);
}

TEST_F(UIAnimatorTest, FadeStartsTransparentReachesOneAtHalfTimeAndIsTransparentAgainAtTheEnd) {
    // `time` keeps its default of 1 s, which the fade splits into two halves of 0.5 s; alpha is
    // therefore 0.5 after 0.25 s, 1 after 0.5 s and 0 after 1 s.
    Element([](UIAnimator& a) { a.DoFade = true; });
    EXPECT_EQ(image->color.a, 0);
    EXPECT_EQ(image->color.r, 0.2f) << "the fade keeps the colour";
    world.RunSeconds(0.25);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f) << "linear fade-in";
    world.RunSeconds(0.25);
    EXPECT_EQ(image->color.a, 1);
    world.RunSeconds(0.5);
    EXPECT_EQ(image->color.a, 0);
    EXPECT_EQ(image->color.g, 0.4f);
}

TEST_F(UIAnimatorTest, ColourTweenRecoloursTheImageAndTheTextAsFlagged) {
    Element([](UIAnimator& a) {
        a.DoColorTween = true;
        // isText adds the text to the targets without replacing the image: isImage is left at its
        // default, and both are expected to change.
        a.isText = true;
        a.StartColor = {1, 0, 0, 0};
        a.EndColor = {0, 0, 1, 1};
        a.DoColorTime = 0.5f;
    });
    EXPECT_EQ(image->color, (platform::Color{1, 0, 0, 0}));
    EXPECT_EQ(text->color, (platform::Color{1, 0, 0, 0}));
    world.RunSeconds(0.6);
    EXPECT_EQ(image->color, (platform::Color{0, 0, 1, 1}));
    EXPECT_EQ(text->color, (platform::Color{0, 0, 1, 1}));
}

TEST_F(UIAnimatorTest, UnscaledTweensKeepTheirSpeedOnASlowedClockButTheDelayDoesNot) {
    for (const bool unscaled : {true, false}) {
        SCOPED_TRACE(unscaled);
        // The time scale belongs to the engine, so each pass builds its own world and the two
        // clocks cannot affect one another.
        TestWorld slowWorld;
        slowWorld.SetFrameTime(kFrame);
        slowWorld.engine().SetTimeScale(0.5f);
        platform::RectTransform* slowRect = nullptr;
        slowWorld.Build([&] {
            platform::GameObject& o = slowWorld.Create("Element");
            slowRect = &o.AddComponent<platform::RectTransform>();
            auto& a = o.AddComponent<UIAnimator>();
            // This element has no Image component, so the image flag is switched off.
            a.isImage = false;
            a.MoveInX = true;
            a.EndX = 100;
            a.delay = 0.5f;
            a.IgnoreTimescale = unscaled;
        });
        // 0.9 s of real time are only 0.45 s of game time, still inside the delay. The next 0.15 s
        // bring the total to 1.05 s, or 0.525 s of game time, just past it.
        slowWorld.RunSeconds(0.9);
        EXPECT_EQ(slowRect->anchoredPosition.x, 0) << "0.5 s of game time take 1 s of real time";
        slowWorld.RunSeconds(0.15);
        EXPECT_GT(slowRect->anchoredPosition.x, 0);
        // The slide has now had about 1.05 s of real time. That completes the unscaled tween of 1
        // s, while the scaled one has used only about 0.525 s of its second.
        slowWorld.RunSeconds(1);
        if (unscaled)
            EXPECT_EQ(slowRect->anchoredPosition.x, 100) << "1 s of real time after the delay";
        else
            EXPECT_LT(slowRect->anchoredPosition.x, 75) << "half speed";
    }
}

TEST_F(UIAnimatorTest, DisablingDuringTheDelayCancelsItsOwnRunBeforeAnyTween) {
    Element([](UIAnimator& a) {
        a.MoveInX = true;
        a.StartX = 0;
        a.EndX = 100;
        a.delay = 0.5f;
    });
    world.RunSeconds(0.25);
    // The run was started by the animator itself, so disabling the component halfway through the
    // delay ends the sequence before it reaches the slide.
    animator->SetEnabled(false);
    world.RunSeconds(2);
    EXPECT_EQ(X(), 0) << "no tween started";
}

TEST_F(UIAnimatorTest, ARunStartedOnAnotherComponentGoesOnWhenTheElementIsDisabled) {
    Element([](UIAnimator& a) {
        a.StartOnEnable = false;
        a.MoveInX = true;
        a.EndX = 100;
        a.delay = 0.5f;
    });
    platform::GameObject& caller = world.Create("Caller");
    auto& owner = caller.AddComponent<UIAnimator>();
    owner.StartOnEnable = false;
    // The sequence is the animator's but `owner` runs it, so its life follows `owner`. Disabling
    // the animator during the delay therefore leaves it running, in contrast to the test above.
    owner.StartSequence(animator->DoAnimate());
    world.RunSeconds(0.25);
    animator->SetEnabled(false);
    world.RunSeconds(2);
    EXPECT_EQ(X(), 100);
}

TEST_F(UIAnimatorTest, RepeatingRunsAgainEveryPeriodUntilDisabled) {
    Element([](UIAnimator& a) {
        a.MoveInX = true;
        a.StartX = 0;
        a.EndX = 100;
        a.time = 0.5f;
        a.Repeating = true;
        a.RepeatingTime = 2;
    });
    world.RunSeconds(1);
    EXPECT_EQ(X(), 100);
    // The runs start at 0 s and 2 s. This step ends at 2.01 s, just after the second start, when x
    // has barely left StartX; a second later that run of 0.5 s is complete.
    world.RunSeconds(1.01);
    EXPECT_LT(X(), 50) << "the second run starts again from StartX";
    world.RunSeconds(1);
    EXPECT_EQ(X(), 100);
    animator->SetEnabled(false);
    world.RunSeconds(1.5);
    EXPECT_EQ(X(), 100) << "no run after the element is disabled";
}

TEST_F(UIAnimatorTest, EnablingAgainRunsTheAnimationAgainFromItsStartPose) {
    Element([](UIAnimator& a) {
        a.MoveInY = true;
        a.StartY = -50;
        a.EndY = 50;
    });
    world.RunSeconds(1.1);
    EXPECT_EQ(Y(), 50);
    element->SetActive(false);
    // No frame passes between switching on and the check, so the start pose has to be applied in
    // the enabling call itself.
    element->SetActive(true);
    EXPECT_EQ(Y(), -50);
}

TEST_F(UIAnimatorTest, MoveXInOutSlidesOutAndBack) {
    Element([](UIAnimator& a) {
        a.StartOnEnable = false;
        a.StartX = 10;
        a.EndX = 90;
        a.time = 0.5f;
    });
    animator->MoveXInOut(true);
    EXPECT_EQ(X(), 10);
    world.RunSeconds(0.6);
    EXPECT_EQ(X(), 90);
    // False runs the same slide with its ends exchanged, from EndX to StartX, so the first pose of
    // the way back is the 90 where the way out stopped.
    animator->MoveXInOut(false);
    EXPECT_EQ(X(), 90);
    world.RunSeconds(0.6);
    EXPECT_EQ(X(), 10);
}

TEST_F(UIAnimatorTest, DisableOnCompleteSwitchesItsObjectOffOnceEveryTweenOfTheRunHasFinished) {
    // The object to switch off is separate from the animated element, so the run cannot be cut
    // short by its own completion.
    platform::GameObject& target = world.Create("Target");
    Element([&](UIAnimator& a) {
        a.MoveInX = true;
        a.EndX = 10;
        a.time = 0.5f;
        a.DoFade = true; // finishes with its second half, at 0.5 s too
        a.ScaleXY = a.PopingEffect = true;
        a.ScaleTime = 1; // the last to finish
        a.DisableOnComplete = true;
        a.DisableObject = target;
    });
    // At 0.75 s the slide and the fade are over but the pop has 0.25 s to go, so the target must
    // still be active; at 1.1 s the pop is over as well.
    world.RunSeconds(0.75);
    EXPECT_TRUE(target.activeSelf());
    world.RunSeconds(0.35);
    EXPECT_FALSE(target.activeSelf());
}

} // namespace
