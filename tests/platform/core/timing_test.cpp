/*
 * Drives the engine clock in fixed frame lengths and checks when delayed calls, sequences and
 * fixed steps run. Each test of the fixture schedules work, steps the world with RunFrames and
 * compares what was logged or counted with what is due at that time. Expected results follow from
 * frame count times frame length, scaled by the time scale except for real-time waits. Changing
 * the fixture's 0.1 s frame therefore shifts most of the numbers below.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorld;

namespace {

class Host : public Behaviour<Host> {};

// Each frame lasts 0.1 s unless a test changes it, so RunFrames(3) is 0.3 s of real time. Tests
// that destroy the host's object stop using the host pointer afterwards.
struct TimingTest : ::testing::Test {
    TimingTest() {
        world.SetFrameTime(0.1);
        world.Build([&] { host = &world.Create("host").AddComponent<Host>(); });
    }
    TestWorld world;
    Host* host = nullptr;
    std::vector<std::string> log;
};

TEST_F(TimingTest, DelayedCallsRunInDueOrderRepeatAndCancel) {
    // Scheduled first but due last, so running by scheduling order would show. At t = 0.2 the two
    // calls due at 0.15 run before the second tick, which is due at 0.2.
    host->Invoke("late", 0.35, [&] { log.push_back("late"); });
    host->Invoke("early", 0.15, [&] { log.push_back("early"); });
    host->Invoke("tie", 0.15, [&] { log.push_back("tie"); });
    host->InvokeRepeating("tick", 0.1, 0.1, [&] { log.push_back("tick"); });
    EXPECT_TRUE(host->IsInvoking("late"));
    world.RunFrames(1); // t = 0.1
    EXPECT_EQ(log, (std::vector<std::string>{"tick"}));
    world.RunFrames(1); // t = 0.2
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "early", "tie", "tick"}));
    host->CancelInvoke("late");
    EXPECT_FALSE(host->IsInvoking("late"));
    // Covers t = 0.3 to 0.5: three more ticks make five, and the cancelled call's due time of 0.35
    // goes by.
    world.RunFrames(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "tick"), 5);
    // Without a name it cancels the host's remaining calls, so the count stays at five.
    host->CancelInvoke();
    world.RunFrames(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "tick"), 5);
}

TEST_F(TimingTest, ARepeatingCallCanCancelItselfAndCallsScheduledByACallRunWhenDue) {
    int ticks = 0;
    host->InvokeRepeating("tick", 0.1, 0.1, [&] {
        EXPECT_TRUE(host->IsInvoking("tick")) << "a repeating call is still scheduled while it runs";
        // Cancelling from inside stops later repeats but not the rest of this run, so the second
        // tick still schedules its "now" call.
        if (++ticks == 2) host->CancelInvoke("tick");
        // The label is built when the call runs, not when it is scheduled; it reads 1 and then 2
        // because each call runs before the next tick.
        host->Invoke("now", 0, [&] { log.push_back("now" + std::to_string(ticks)); });
    });
    host->Invoke("once", 0.1, [&] {
        EXPECT_FALSE(host->IsInvoking("once")) << "a single call is done once it runs";
        log.push_back("once");
    });
    world.RunFrames(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"once", "now1", "now2"}))
        << "a call scheduled by a running one and due runs in the same frame, after those due earlier";
}

TEST_F(TimingTest, ManyPendingCallsComeDueInOrderAcrossFrames) {
    // Scheduled in reverse, due one per frame: the order is by due time, ties by scheduling.
    std::vector<int> ran;
    // Integer halving pairs the indices: 199 and 198 are both due at 10.0 s, 1 and 0 at 0.1 s. The
    // expected run is 1, 0, 3, 2 and so on.
    for (int i = 199; i >= 0; --i)
        host->Invoke("n", 0.1 * (i / 2 + 1), [&ran, i] { ran.push_back(i); });
    // One frame past the last due time of 10.0 s leaves room for rounding in the times.
    world.RunFrames(101);
    ASSERT_EQ(ran.size(), 200u);
    for (std::size_t k = 0; k + 1 < ran.size(); k += 2) {
        EXPECT_EQ(ran[k] / 2, ran[k + 1] / 2);
        EXPECT_GT(ran[k], ran[k + 1]) << "the one scheduled first runs first";
    }
    EXPECT_FALSE(host->IsInvoking("n"));
}

TEST_F(TimingTest, DelayedCallsRunOnScaledTimeAndWhileDisabledButDieWithOwner) {
    host->Invoke("a", 0.25, [&] { log.push_back("a"); });
    host->gameObject().SetActive(false);
    // Each 0.1 s frame now adds 0.05 s of game time, so four frames stop short of 0.25 and the
    // fifth reaches it.
    Time::SetTimeScale(0.5);
    world.RunFrames(4); // 0.2 s of game time
    EXPECT_TRUE(log.empty());
    world.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    host->Invoke("b", 0.1, [&] { log.push_back("b"); });
    Destroy(host->gameObject());
    // Five frames are 0.25 s of game time, well past b's delay, so a call that outlived its owner
    // would show up here.
    world.RunFrames(5);
    EXPECT_EQ(log.size(), 1u);
}

// The reference parameter stays a reference across the waits, so the vector must outlive every
// resumption.
Sequence Steps(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await WaitForSeconds(0.25);
    log.push_back("scaled");
    co_await WaitForSecondsRealtime(0.2);
    log.push_back("real");
    co_await NextFrame();
    log.push_back("next");
    co_await EndOfFrame();
    log.push_back("end");
}

TEST_F(TimingTest, SequencesWaitOnScaledAndRealTime) {
    host->StartSequence(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"})); // runs to its first wait at once
    Time::SetTimeScale(0.5);
    world.RunFrames(5); // 0.25 s of game time
    EXPECT_EQ(log.back(), "scaled");
    // The real-time wait ignores the time scale: it begins in frame 5 and needs two frames of 0.1
    // s, ending in frame 7.
    world.RunFrames(1);
    EXPECT_EQ(log.back(), "scaled");
    world.RunFrames(1); // 0.2 s of real time since the wait began
    EXPECT_EQ(log.back(), "real");
    // Frame 8 resumes after NextFrame and, at its end, after EndOfFrame, so both entries come from
    // one frame.
    world.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "scaled", "real", "next", "end"}));
    EXPECT_EQ(world.engine().runningSequenceCount(), 0u);
}

// Counts once when started and once per frame after that; it has no exit, so it ends only by being
// stopped.
Sequence Forever(int& count) {
    for (;;) {
        ++count;
        co_await NextFrame();
    }
}

TEST_F(TimingTest, SequenceStopsWithItsOwnersObject) {
    int count = 0;
    host->StartSequence(Forever(count));
    world.RunFrames(2);
    EXPECT_EQ(count, 3);
    host->gameObject().SetActive(false);
    world.RunFrames(2);
    host->gameObject().SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(count, 3); // reactivation does not bring it back
    // Starting counts at once, 3 to 4, and the frame in which the object is still alive makes it
    // 5.
    host->StartSequence(Forever(count));
    Destroy(host->gameObject());
    world.RunFrames(3);
    EXPECT_EQ(count, 5); // one more step in the frame whose end removes the object

    EXPECT_EQ(world.engine().runningSequenceCount(), 0u);
}

Sequence Child(std::vector<std::string>& log) {
    co_await WaitForSeconds(0.1);
    log.push_back("child");
}
Sequence Parent(std::vector<std::string>& log) {
    co_await Child(log);
    log.push_back("parent");
}
// Throws after a wait, so the exception comes out of a later resumption and not out of
// StartSequence.
Sequence Throws(std::vector<std::string>& log) {
    co_await NextFrame();
    log.push_back("before");
    throw std::out_of_range("index 9");
}

TEST_F(TimingTest, NestedSequencesAndContainedFaults) {
    host->StartSequence(Parent(log));
    host->StartSequence(Throws(log));
    world.RunFrames(2);
    // Parent goes on only once Child has finished, and the fault in the other sequence disturbs
    // neither.
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent", "before"}));
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_TRUE(Log::Contains("Host.sequence on \"host\": index 9"));
}

TEST_F(TimingTest, FixedStepsFollowScaledTimeAndCapSlowFrames) {
    class Counter : public Behaviour<Counter> {
    public:
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    Counter* c = nullptr;
    world.Build([&] { c = &world.Create("c").AddComponent<Counter>(); });
    world.SetFrameTime(0.02);
    world.RunFrames(1); // Start
    // Drops whatever the starting frame counted, so the ten frames of 0.02 s account for exactly
    // ten steps.
    c->steps = 0;
    world.RunFrames(10);
    EXPECT_EQ(c->steps, 10);
    world.SetFrameTime(1.0); // a slow frame takes at most 0.1 s of game time
    world.RunFrames(1);
    // The capped 0.1 s holds five steps of 0.02 s, hence 10 + 5.
    EXPECT_EQ(c->steps, 15);
    // Eleven short frames, the starting one included, plus the capped one: 0.22 + 0.1 = 0.32 s.
    EXPECT_NEAR(Time::time(), 0.02 * 11 + 0.1, 1e-6);
    Time::SetTimeScale(0);
    world.RunFrames(5);
    EXPECT_EQ(c->steps, 15);
}

} // namespace
