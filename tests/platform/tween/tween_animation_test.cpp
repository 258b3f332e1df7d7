// Tweens configured as scene data: playing on Start, Restart, loops, copies and a missing element.
#include "TweenFixture.h"

#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace platform::tween::test {
namespace {

// Drives the TweenAnimation component through its public fields, as loaded scene data would, and
// watches the object it sits on. The tests fill the fields inside World.Build, let frames run so
// that Start can create the tween, and then look at the transform or image, at the handle from
// tween() and at the error log. Restart is the other way to play, and it works before, during and
// after a run.
class TweenAnimationTest : public TweenFixture {
protected:
    // A panel that slides up by 2 in 1 s, as a scene would set it up.
    TweenAnimation& NewSlide(bool playOnStart = true) {
        TweenAnimation* animation = nullptr;
        world.Build([&] {
            auto& panel = world.Create("Panel");
            panel.transform().SetLocalPosition({1, 0, 0});
            animation = &panel.AddComponent<TweenAnimation>();
            animation->kind = TweenAnimation::Kind::LocalMove;
            animation->endValue = {1, 2, 0};
            animation->duration = 1;
            animation->ease = Ease::Linear;
            animation->playOnStart = playOnStart;
        });
        return *animation;
    }
    static float Y(const TweenAnimation& a) { return a.transform().localPosition().y; }
};

TEST_F(TweenAnimationTest, PlaysOnStartAndRestartRewindsAndPlaysAgain) {
    TweenAnimation& slide = NewSlide();
    Run(0.5);
    // Linear from y = 0 to 2 in 1 s, so half a second gives 1.
    EXPECT_NEAR(Y(slide), 1.0f, 1e-6);
    // Called at y = 1, it must return to the original start of 0. A tween that began from the
    // current value would read 1.5 after the next half second.
    slide.Restart();
    EXPECT_EQ(Y(slide), 0.0f); // back at the start at once
    Run(0.5);
    EXPECT_NEAR(Y(slide), 1.0f, 1e-6);
    Run(0.5);
    EXPECT_EQ(Y(slide), 2.0f);
    EXPECT_FALSE(slide.tween().IsActive());
    slide.Restart(); // after the end as well
    EXPECT_EQ(Y(slide), 0.0f);
    Run(1);
    EXPECT_EQ(Y(slide), 2.0f);
    EXPECT_EQ(System().activeCount(), 0u); // the replaced tweens did not linger
}

TEST_F(TweenAnimationTest, WaitsForRestartWithoutPlayOnStartAndDoesNotReplayOnEnable) {
    TweenAnimation& slide = NewSlide(false);
    Run(0.5);
    EXPECT_EQ(Y(slide), 0.0f);
    slide.Restart();
    Run(1);
    EXPECT_EQ(Y(slide), 2.0f);
    slide.gameObject().SetActive(false);
    slide.gameObject().SetActive(true);
    Run(0.5);
    // A replay that rewound on enabling would stand at y = 1 here.
    EXPECT_EQ(Y(slide), 2.0f);
}

TEST_F(TweenAnimationTest, LoopsDelayAndUnscaledTimeComeFromTheSceneData) {
    TweenAnimation* pulse = nullptr;
    world.Build([&] {
        auto& o = world.Create("Pulse");
        pulse = &o.AddComponent<TweenAnimation>();
        pulse->kind = TweenAnimation::Kind::Scale;
        pulse->endValue = Vec3(2);
        pulse->duration = 0.5f;
        pulse->delay = 0.25f;
        pulse->ease = Ease::Linear;
        pulse->loops = -1;
        pulse->loopType = LoopType::Yoyo;
        pulse->unscaled = true;
    });
    // With the time scale at zero, any movement below must come from the unscaled flag.
    world.engine().SetTimeScale(0);
    Run(0.5); // 0.25 s delay, then halfway up
    EXPECT_NEAR(pulse->transform().localScale().x, 1.5f, 1e-6);
    Run(0.5); // up and halfway down
    EXPECT_NEAR(pulse->transform().localScale().x, 1.5f, 1e-6);
    // Now 1.25 s in all: the delay of 0.25 s and two plays of 0.5 s, up and back to 1. A delay
    // repeated before each play would leave the scale at 1.5.
    Run(0.25);
    EXPECT_EQ(pulse->transform().localScale().x, 1.0f);
    EXPECT_TRUE(pulse->tween().IsActive());
}

TEST_F(TweenAnimationTest, ACopyAnimatesItselfAndRestartsAlone) {
    TweenAnimation& slide = NewSlide();
    Run(0.5);
    auto& copy = Instantiate(slide.gameObject()).GetComponent<TweenAnimation>()->gameObject();
    TweenAnimation& copied = *copy.GetComponent<TweenAnimation>();
    // The copy is made while the original is in mid-run, yet it does not take over the running
    // tween. It gets its own when its Start runs.
    EXPECT_FALSE(copied.tween().IsActive());
    Run(0.5);
    EXPECT_EQ(Y(slide), 2.0f);
    // The copy started from where the original had got to (y = 1) and is halfway to 2.
    EXPECT_NEAR(Y(copied), 1.5f, 1e-6);
    // The copy rewinds to y = 1, where its own tween began, and not to the original's 0.
    copied.Restart();
    EXPECT_EQ(Y(copied), 1.0f);
    EXPECT_EQ(Y(slide), 2.0f);
}

TEST_F(TweenAnimationTest, AKindThatNeedsAMissingElementReportsItsObject) {
    world.Build([&] {
        auto& o = world.Create("Badge");
        auto& a = o.AddComponent<TweenAnimation>();
        a.kind = TweenAnimation::Kind::Fade;
    });
    Run(kFrame);
    // The failure in Start is logged, once, and does not end the run. The assertion also guards
    // the indexing below.
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("TweenAnimation.Start on \"Badge\""), std::string::npos);
    EXPECT_NE(Log::Errors()[0].find("needs a component Image on the object"), std::string::npos);
}

TEST_F(TweenAnimationTest, FadesTheImageOfItsObject) {
    Image* image = nullptr;
    world.Build([&] {
        auto& o = world.Create("Badge");
        image = &o.AddComponent<Image>();
        image->color = {1, 0, 0, 0};
        auto& a = o.AddComponent<TweenAnimation>();
        a.kind = TweenAnimation::Kind::Fade;
        // For Fade the first component is the alpha to reach. The duration keeps its default,
        // which the check at half a second takes to be 1 s.
        a.endValue = {1, 0, 0};
        a.ease = Ease::Linear;
    });
    Run(0.5);
    EXPECT_EQ(image->color.r, 1.0f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-6);
}

} // namespace
} // namespace platform::tween::test
