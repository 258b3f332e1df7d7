/*
 * Feeds scripted finger events through the InputSystem and checks what subscribed components hear,
 * what state the finger slots keep and how screen positions map into the world. A test queues
 * timed events on the script, and running frames delivers those that have come due to the
 * handlers. Listeners append to one shared list, so the order across listeners and fingers can be
 * checked. Other tests call the script or the finger slots directly.
 */
#include "platform/camera/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedFingerSource.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace platform;
using testing_support::TestWorld;

namespace {

// Holds copies of the finger's values at the moment of the call, so later events on the same
// finger don't change what was noted.
struct Heard {
    std::string what; // "down" or "up", with the listener's label
    int index;
    Vec2 position;
    Vec2 start;
};

// Subscribes while enabled, as game components do.
class FingerListener : public Behaviour<FingerListener> {
public:
    std::string label = "l";
    // Must be set before the first event arrives, as Note uses it unchecked; OnEnable only
    // subscribes and doesn't need it.
    std::vector<Heard>* heard = nullptr;

    // The handlers capture this component, so each component needs subscriptions of its own;
    // enabling again after OnDisable subscribes afresh.
    void OnEnable() override {
        down_ = InputSystem::Get().OnFingerDown(*this, [this](const Finger& f) { Note("down", f); });
        up_ = InputSystem::Get().OnFingerUp(*this, [this](const Finger& f) { Note("up", f); });
    }
    void OnDisable() override {
        down_.Reset();
        up_.Reset();
    }

private:
    void Note(const char* what, const Finger& f) {
        heard->push_back({label + "." + what, f.index, f.screenPosition, f.startScreenPosition});
    }
    FingerSubscription down_, up_;
};

class InputTest : public ::testing::Test {
protected:
    FingerListener& AddListener(const std::string& label) {
        FingerListener* l = nullptr;
        world.Build([&] {
            l = &world.Create(label).AddComponent<FingerListener>();
            l->label = label;
            l->heard = &heard;
        });
        return *l;
    }
    // Empties the list as it reads it, so each check sees only what was heard since the last one.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        for (auto& h : heard)
            out.push_back(h.what);
        heard.clear();
        return out;
    }
    // Time stamp for events that should be delivered by the next frame run.
    double now() { return world.engine().unscaledTime(); }

    // Must stay declared before script, whose initializer asks for the InputSystem: members are
    // initialized in declaration order.
    TestWorld world;
    ScriptedFingerSource& script = InputSystem::Get().AddSource<ScriptedFingerSource>();
    std::vector<Heard> heard;
};

TEST_F(InputTest, DownAndUpReachSubscribedHandlersWithPositions) {
    AddListener("a");
    script.Down(0, 0, {100, 200});
    script.Move(0.05, 0, {150, 260});
    script.Up(0.1, 0, {170, 300});
    // The first frame reaches only the press at time 0 among the events a listener hears; the
    // release at 0.1 needs the longer run below.
    world.RunFrames(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].what, "a.down");
    EXPECT_EQ(heard[0].position, Vec2(100, 200));
    EXPECT_TRUE(InputSystem::Get().finger(0).isDown);

    world.RunSeconds(0.1);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].what, "a.up");
    EXPECT_EQ(heard[1].index, 0);
    // The release carries its own position, not that of the last move, while the start stays where
    // the press was.
    EXPECT_EQ(heard[1].position, Vec2(170, 300));
    EXPECT_EQ(heard[1].start, Vec2(100, 200));
    EXPECT_FALSE(InputSystem::Get().finger(0).isDown);
}

TEST_F(InputTest, DisabledOrDestroyedListenersHearNothing) {
    auto& a = AddListener("a");
    auto& b = AddListener("b");
    auto& c = AddListener("c");
    b.SetEnabled(false);
    world.engine().Destroy(c.gameObject());
    world.RunFrames(1); // c is gone at the end of this frame
    script.Down(now(), 1, {10, 10});
    script.Up(now(), 1, {10, 10});
    world.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.down", "a.up"}));

    // Swaps the roles: the listener that heard the last press goes silent, and the one disabled
    // before hears again because OnEnable subscribed it anew.
    a.gameObject().SetActive(false);
    b.SetEnabled(true);
    script.Down(now(), 2, {10, 10});
    world.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.down"}));
}

TEST_F(InputTest, EventsOfOneFrameAreHandledInOrder) {
    AddListener("a");
    script.Down(0, 0, {1, 1});
    script.Down(0, 1, {2, 2});
    script.Up(0, 0, {3, 3});
    script.Up(0, 1, {4, 4});
    world.RunFrames(1);
    ASSERT_EQ(heard.size(), 4u);
    // Two fingers overlap at the same time stamp, so delivery has to follow the order of scripting
    // and not group by finger.
    const int indices[] = {0, 1, 0, 1};
    const char* kinds[] = {"a.down", "a.down", "a.up", "a.up"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(heard[i].index, indices[i]);
        EXPECT_EQ(heard[i].what, kinds[i]);
    }
    EXPECT_EQ(InputSystem::Get().frameEvents().size(), 4u);
    // An idle frame must clear the list, which holds the events of the latest frame only.
    world.RunFrames(1);
    EXPECT_TRUE(InputSystem::Get().frameEvents().empty());
}

// Drops its own and another subscription from inside a handler, and subscribes a new one.
class Juggler : public Behaviour<Juggler> {
public:
    std::vector<std::string>* calls = nullptr;
    FingerSubscription own, other, added;
    void Start() override {
        auto& input = InputSystem::Get();
        own = input.OnFingerDown(*this, [this](const Finger&) {
            calls->push_back("own");
            // Drops the subscription whose handler is running. The lines after it still use the
            // captured component, so the handler itself has to stay alive until it returns.
            own.Reset();
            // This one subscribed second, so it is dropped before its turn and misses even the
            // press being delivered.
            other.Reset();
            added =
                InputSystem::Get().OnFingerDown(*this, [this](const Finger&) { calls->push_back("added"); });
        });
        other = input.OnFingerDown(*this, [this](const Finger&) { calls->push_back("other"); });
    }
};

TEST_F(InputTest, HandlersMayUnsubscribeAndSubscribeWhileAnEventIsDelivered) {
    std::vector<std::string> calls;
    Juggler* j = nullptr;
    world.Build([&] {
        j = &world.Create("j").AddComponent<Juggler>();
        j->calls = &calls;
    });
    // Lets Start run, so both subscriptions exist before the first press.
    world.RunFrames(1);
    script.Down(now(), 0, {5, 5});
    // The release between the presses is needed: a second press of a finger that is already down
    // is ignored.
    script.Up(now(), 0, {5, 5});
    script.Down(now(), 0, {5, 5});
    world.RunFrames(1);
    // The new subscription hears the second press only; the dropped ones never again.
    EXPECT_EQ(calls, (std::vector<std::string>{"own", "added"}));
    EXPECT_FALSE(j->own.active());
    EXPECT_TRUE(j->added.active());
}

class Thrower : public Behaviour<Thrower> {
public:
    FingerSubscription down;
    void OnEnable() override {
        down =
            InputSystem::Get().OnFingerDown(*this, [](const Finger&) { throw std::runtime_error("boom"); });
    }
};

TEST_F(InputTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    // Created before the listener, so that the exception comes ahead of a handler that must still
    // be called.
    world.Build([&] { world.Create("Thrower").AddComponent<Thrower>(); });
    AddListener("a");
    script.Down(0, 0, {5, 5});
    world.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.down"}));
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("OnFingerDown"), std::string::npos);
    EXPECT_NE(Log::Errors()[0].find("Thrower"), std::string::npos);
    EXPECT_NE(Log::Errors()[0].find("boom"), std::string::npos);
}

TEST_F(InputTest, ACopiedComponentTakesSubscriptionsOfItsOwn) {
    auto& original = AddListener("original");
    // The copy takes over the pointer to the shared list as well, so only the new label tells the
    // two apart. A copy that reused the original's handlers would be noted as "original".
    world.Build([&] { Instantiate(original.gameObject()).GetComponent<FingerListener>()->label = "copy"; });
    script.Down(0, 3, {5, 5});
    world.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"original.down", "copy.down"}));
    // The finger is still held here; disabling the original must leave the copy's subscription to
    // hear the release.
    original.SetEnabled(false);
    script.Up(now(), 3, {5, 5});
    world.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"copy.up"}));
}

TEST_F(InputTest, InconsistentEventsAreLoggedAndIgnored) {
    AddListener("a");
    // Only the first press fits the finger's state. The release and move come before any press,
    // and the second press finds the finger already down; of these three, two are expected in the
    // error log.
    script.Up(0, 4, {5, 5});
    script.Move(0, 4, {6, 6});
    script.Down(0, 4, {7, 7});
    script.Down(0, 4, {8, 8});
    world.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.down"}));
    // Still the first press's position, so the refused press at (8, 8) changed nothing.
    EXPECT_EQ(InputSystem::Get().finger(4).startScreenPosition, Vec2(7, 7));
    EXPECT_EQ(Log::Errors().size(), 2u);
}

TEST(ScriptedFingerSource, RefusesBadEventsAndKeepsTheOrderOfEqualTimes) {
    ScriptedFingerSource script;
    EXPECT_THROW(script.Down(0, -1, {0, 0}), std::invalid_argument);
    EXPECT_THROW(script.Down(0, InputSystem::kMaxFingers, {0, 0}), std::invalid_argument);
    // NaN compares false with every time, so such an event could neither be ordered nor come due.
    EXPECT_THROW(script.Down(std::nan(""), 0, {0, 0}), std::invalid_argument);
    // Scripted first but due last: events are sorted by time, and the press and move that share
    // time 1 keep the order of their calls.
    script.Up(2, 0, {2, 0});
    script.Down(1, 0, {1, 0});
    script.Move(1, 0, {1, 1});
    std::vector<FingerEvent> out;
    script.Poll(0.5, out);
    EXPECT_TRUE(out.empty());
    script.Poll(1.5, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, FingerEvent::Kind::Down);
    EXPECT_EQ(out[1].kind, FingerEvent::Kind::Move);
    // Poll appends to the list without clearing it and doesn't repeat earlier events, so the size
    // goes from 2 to 3. An event due exactly at the polled time is included.
    script.Poll(2, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2].kind, FingerEvent::Kind::Up);
    EXPECT_TRUE(script.finished());
}

TEST_F(InputTest, WorldPositionsThroughACameraAtDistanceTen) {
    Camera* camera = nullptr;
    world.Build([&] {
        auto& o = world.Create("Camera");
        // Ten units in front of the camera is the plane z = 0, and the middle of the screen looks
        // at height 5.
        o.transform().SetPosition({0, 5, -10});
        camera = &o.AddComponent<Camera>();
    });
    script.Down(0, 0, {540, 960});
    // Three quarters of a 1080 by 1920 screen, which is halfway from the middle to the right and
    // upper edges.
    script.Move(0.05, 0, {810, 1440});
    world.RunSeconds(0.1);
    const Finger& f = InputSystem::Get().finger(0);
    // Half the view's height at distance 10 for a half angle of 30 degrees: about 5.774, and 3.248
    // for half the width. The moved finger is therefore expected near (1.624, 7.887, 0).
    const float halfHeight = 10 * std::tan(30.0f * 3.14159265f / 180.0f);
    const float halfWidth = halfHeight * 1080.0f / 1920.0f;
    const Vec3 start = f.GetStartWorldPosition(10, *camera);
    const Vec3 now = f.GetWorldPosition(10, *camera);
    EXPECT_NEAR(start.x, 0, 1e-4f);
    EXPECT_NEAR(start.y, 5, 1e-4f);
    EXPECT_NEAR(start.z, 0, 1e-4f);
    EXPECT_NEAR(now.x, halfWidth / 2, 1e-4f);
    EXPECT_NEAR(now.y, 5 + halfHeight / 2, 1e-4f);
    EXPECT_NEAR(now.z, 0, 1e-4f);
}

TEST(InputSystem, FingerSlotsOutsideTheRangeThrow) {
    TestWorld world;
    EXPECT_THROW(InputSystem::Get().finger(-1), std::out_of_range);
    // The bound itself is already outside, so valid slots run from 0 to kMaxFingers - 1.
    EXPECT_THROW(InputSystem::Get().finger(InputSystem::kMaxFingers), std::out_of_range);
    // A slot knows its index even before a finger has touched it.
    EXPECT_EQ(InputSystem::Get().finger(3).index, 3);
}

} // namespace
