// When tweens start, loop, end and die: delays, loops, kills, time scale, destroyed targets, containment.
#include "TweenFixture.h"

#include "platform/tween/TweenSystem.h"

#include <stdexcept>

namespace platform::tween::test {
namespace {

// Follows tweens through their life: a wait, a start that reads the current value, one or more
// plays, and an end by time, by Kill or by the loss of the target. Most tests slide one box along
// x with a linear ease, so that the position shows how much time the tween has used. Callbacks
// count or record what ran, and handles show whether a tween is still alive. Since the frames last
// 1/16 s, many results can be compared exactly.
struct Offset : Behaviour<Offset> {
    float x = 0;
};

class TweenTiming : public TweenFixture {
protected:
    // Created through the base class's world, which is constructed before this member.
    Transform& box = NewTransform();
    float x() const { return box.localPosition().x; }
    Tween Slide(float to = 1, float duration = 1) {
        return LocalMoveX(box, to, duration).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTiming, StartsOnTheNextUpdateFromTheValueThenWithTheDefaultEase) {
    LocalMoveX(box, 1, 1);
    box.SetLocalPosition({0.5f, 0, 0}); // moved after creation, before the first update
    Run(0.5);
    // The start is read at the first update, so the move covers 0.5 to 1. OutQuad at one half is
    // 0.75, which gives 0.5 + 0.5 * 0.75 = 0.875.
    EXPECT_NEAR(x(), 0.5f + 0.5f * Evaluate(Ease::OutQuad, 0.5f), 1e-5);
    Run(0.5);
    EXPECT_EQ(x(), 1.0f);
}

TEST_F(TweenTiming, DelayPostponesTheStartAndTheStartValue) {
    int startFrame = -1, completeFrame = -1;
    Slide(1, 1)
        .SetDelay(0.5f)
        .OnStart([&] { startFrame = int(world.engine().frameCount()); })
        .OnComplete([&] { completeFrame = int(world.engine().frameCount()); });
    Run(0.25);
    box.SetLocalPosition({0.5f, 0, 0}); // during the delay: the tween starts from here
    // Seven frames have now passed, one short of the delay of eight.
    Run(0.1875);
    EXPECT_EQ(startFrame, -1);
    EXPECT_EQ(x(), 0.5f);
    Run(kFrame);
    EXPECT_EQ(startFrame, 8); // 0.5 s
    Run(0.5);
    // Frame 16, half a second into the move from 0.5 to 1.
    EXPECT_NEAR(x(), 0.75f, 1e-6);
    Run(0.5 - kFrame);
    EXPECT_EQ(completeFrame, -1);
    Run(kFrame);
    EXPECT_EQ(completeFrame, 24); // 0.5 s delay + 1 s
    EXPECT_EQ(x(), 1.0f);
}

TEST_F(TweenTiming, EndsOnTheFrameItsTimeIsUpAndExactlyOnTheEndValue) {
    world.SetFrameTime(0.02); // 0.02 and 0.2f do not add up exactly
    box.SetLocalPosition({0.1f, 0, 0});
    int completeFrame = -1;
    // As doubles, 0.1f and 0.2f add up to slightly more than the 0.3 s of 15 frames, so a strict
    // comparison of times could end the tween a frame late.
    Slide(0.7f, 0.2f).SetDelay(0.1f).OnComplete([&] { completeFrame = int(world.engine().frameCount()); });
    world.RunFrames(14);
    EXPECT_EQ(completeFrame, -1);
    world.RunFrames(1);
    EXPECT_EQ(completeFrame, 15);
    EXPECT_EQ(x(), 0.7f);
}

// One way of looping a 1 s slide from 0 to 1, with the time in seconds to run and the x expected
// then. Times past the end show that the box stays where the last play left it.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    double at;
    float expected;
    bool activeAfterwards;
};

class TweenLoops : public TweenTiming, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlaysEachLoopFromItsStartOrBackwards) {
    const LoopCase& c = GetParam();
    int completed = 0;
    // The second SetEase replaces the linear ease that Slide has set.
    const Tween t = Slide().SetEase(c.ease).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
    Run(c.at);
    EXPECT_NEAR(x(), c.expected, 1e-5);
    EXPECT_EQ(t.IsActive(), c.activeAfterwards);
    // Completion is reported once, after the last loop, and not once per loop.
    EXPECT_EQ(completed, c.activeAfterwards ? 0 : 1);
}

// Yoyo runs the eased curve backwards and does not ease the way back afresh. With InQuad at 1.25 s
// the progress is 0.75 and x is 0.75 * 0.75 = 0.5625, where a fresh ease would give 1 - 0.0625 =
// 0.9375.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(LoopCase{"RestartSecondLoop", 3, LoopType::Restart, Ease::Linear, 1.25, 0.25f, true},
                      LoopCase{"RestartThirdLoop", 3, LoopType::Restart, Ease::Linear, 2.5, 0.5f, true},
                      LoopCase{"RestartEndsAtTheEnd", 3, LoopType::Restart, Ease::Linear, 4, 1, false},
                      LoopCase{"YoyoBackwards", 2, LoopType::Yoyo, Ease::Linear, 1.25, 0.75f, true},
                      LoopCase{"YoyoMirrorsTheEase", 2, LoopType::Yoyo, Ease::InQuad, 1.25, 0.5625f, true},
                      LoopCase{"YoyoEvenEndsAtTheStart", 2, LoopType::Yoyo, Ease::Linear, 3, 0, false},
                      LoopCase{"YoyoOddEndsAtTheEnd", 3, LoopType::Yoyo, Ease::Linear, 4, 1, false},
                      LoopCase{"YoyoForever", -1, LoopType::Yoyo, Ease::Linear, 11.25, 0.75f, true},
                      LoopCase{"RestartForever", -1, LoopType::Restart, Ease::Linear, 10.25, 0.25f, true},
                      LoopCase{"ZeroLoopsIsOnce", 0, LoopType::Restart, Ease::Linear, 1, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTiming, KillStopsWhereItIsWithoutCallbacks) {
    int calls = 0;
    const Tween t = Slide().OnStart([&] { ++calls; }).SetDelay(0.25f).OnComplete([&] { ++calls; });
    // The delay takes 0.25 s, which leaves half a second of movement, so x stands at 0.5 when the
    // tween is killed. The one call so far is OnStart.
    Run(0.75);
    ASSERT_EQ(calls, 1);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    Run(1);
    EXPECT_NEAR(x(), 0.5f, 1e-6);
    EXPECT_EQ(calls, 1);
    t.Kill(true); // an ended tween's handle does nothing
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(x(), 0.5f, 1e-6);
}

TEST_F(TweenTiming, KillWithCompleteJumpsToTheEndAndRunsTheCallbacks) {
    std::vector<std::string> calls;
    const Tween t = Slide(2).SetDelay(5).OnStart([&] { calls.push_back("start"); }).OnComplete([&] {
        calls.push_back("complete");
    });
    box.SetLocalPosition({1, 0, 0});
    t.Kill(true); // during its delay: it starts, then ends at once
    EXPECT_EQ(x(), 2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(t.IsActive());
    Run(1);
    EXPECT_EQ(calls.size(), 2u);

    // Starts from x = 2, where the first part ended, and is at 3.5 when killed. Completion means
    // the end of all four plays, not of the current one.
    Slide(5).SetLoops(4, LoopType::Yoyo);
    Run(0.5);
    tween::Kill(box, true); // an even number of yoyo plays ends where it began
    EXPECT_EQ(x(), 2.0f);
}

TEST_F(TweenTiming, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform& other = NewTransform("Other");
    int completed = 0;
    Slide().OnComplete([&] { ++completed; });
    Scale(box, 3, 1).OnComplete([&] { ++completed; });
    const Tween kept = LocalMoveX(other, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Run(0.5);
    // The slide and the scale both have the box as their target, so one call ends both, without
    // their completion callbacks.
    EXPECT_EQ(tween::Kill(box), 2);
    Run(0.5);
    EXPECT_NEAR(x(), 0.5f, 1e-6);
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(other.localPosition().x, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tween::Kill(box), 0);
}

TEST_F(TweenTiming, SetTargetDecidesWhatKillByTargetFinds) {
    auto& owner = world.Create("Owner");
    const Tween t = Slide().SetTarget(owner);
    // SetTarget replaces the box as the key for killing, while the tween goes on moving the box,
    // as the last check shows.
    EXPECT_EQ(tween::Kill(box), 0);
    EXPECT_EQ(tween::Kill(owner, true), 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(x(), 1.0f);
}

TEST_F(TweenTiming, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    Transform& menu = NewTransform("Menu");
    world.engine().SetTimeScale(0);
    Slide();
    LocalMoveX(menu, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Run(0.5);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_NEAR(menu.localPosition().x, 0.5f, 1e-6);
    world.engine().SetTimeScale(0.5f);
    Run(0.5);
    // Half a second at half speed is 0.25 s of scaled time. The menu's tween ignores the scale and
    // finishes.
    EXPECT_NEAR(x(), 0.25f, 1e-6);
    EXPECT_EQ(menu.localPosition().x, 1.0f);
}

TEST_F(TweenTiming, ATweenWhoseTargetIsDestroyedDiesWithoutCallbacks) {
    int calls = 0;
    const Tween move = Slide().OnComplete([&] { ++calls; });
    // Still waiting when the box goes, so its OnStart must not run later either.
    const Tween delayed = Scale(box, 2, 1).SetDelay(0.5f).OnStart([&] { ++calls; });
    // A value tween owned by a component: its accessors must not run once the component is gone.
    auto& holder = world.Create("Holder");
    auto& offset = holder.AddComponent<Offset>();
    int sets = 0;
    const Tween field = To(
        offset, [&] { return offset.x; },
        [&](float v) {
            offset.x = v;
            ++sets;
        },
        1, 1);
    Run(0.25);
    platform::Destroy(box.gameObject());
    platform::Destroy(holder);
    const int setsBefore = sets + 1; // the frame of the destruction still updates
    Run(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    EXPECT_FALSE(field.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_TRUE(Log::Errors().empty());
    EXPECT_EQ(System().activeCount(), 0u);
}

TEST_F(TweenTiming, AnOldHandleNeverReachesTheTweenThatReusedItsSlot) {
    const Tween first = Slide(1, 0.25f);
    Run(0.5);
    ASSERT_FALSE(first.IsActive());
    const Tween second = LocalMoveY(box, 1, 1).SetEase(Ease::Linear);
    first.Kill();
    // If a stale handle reached the new tween, the endless loop would keep it active and the kill
    // above would leave y at 0.
    first.SetEase(Ease::InQuad).SetLoops(-1);
    Run(1);
    EXPECT_TRUE(!second.IsActive());
    EXPECT_EQ(box.localPosition().y, 1.0f);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTiming, CallbacksChainTweensAndKillFreely) {
    // A pop: up in one tween, back down in the one its completion starts.
    std::vector<float> ends;
    Scale(box, 1.5f, 0.125f).SetEase(Ease::Linear).OnComplete([&] {
        ends.push_back(box.localScale().x);
        Scale(box, 1, 0.25f).SetEase(Ease::Linear).OnComplete([&] { ends.push_back(box.localScale().x); });
    });
    // A tween that kills another from its start, and one that kills itself with completion from its own.
    const Tween victim = Slide(9, 5);
    Transform& other = NewTransform("Other");
    // Declared before the tween is made and captured by reference, so the callback finds the
    // assigned handle when it runs in a later frame.
    Tween self;
    self = LocalMoveY(other, 4, 5).OnStart([&] {
        victim.Kill();
        // Completes the tween from inside its own OnStart: y jumps to 4 at once although the
        // duration is 5 s.
        self.Kill(true);
    });
    Run(1);
    EXPECT_EQ(ends, (std::vector<float>{1.5f, 1.0f}));
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(other.localPosition().y, 4.0f);
    EXPECT_EQ(System().activeCount(), 0u);
}

TEST_F(TweenTiming, AThrowingCallbackIsLoggedAndTheOthersGoOn) {
    int completed = 0;
    Slide(1, 0.5f).OnComplete([] { throw std::runtime_error("boom"); });
    LocalMoveY(box, 1, 0.5f).OnComplete([&] { ++completed; });
    // A setter that throws stops its own tween after one error line.
    To([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1, 1);
    Run(1);
    EXPECT_EQ(completed, 1);
    const auto errors = Log::Errors();
    ASSERT_EQ(errors.size(), 2u);
    // The setter fails as its tween begins to run and the completion callback after 0.5 s, which
    // fixes the order of the two lines. A tween that went on after the first failure would have
    // logged more than one.
    EXPECT_NE(errors[0].find("bad setter"), std::string::npos);
    // The log line names the target's type, the callback, the object and the exception's message.
    EXPECT_NE(errors[1].find("Transform.OnComplete on \"Box\": boom"), std::string::npos);
    EXPECT_EQ(System().activeCount(), 0u);
}

} // namespace
} // namespace platform::tween::test
