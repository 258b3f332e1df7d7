/*
 * Drives a TestWorld through building, activation, frames and destruction, and checks which
 * behaviour hooks run and in what order. Recorder components append "label.hook" to the fixture's
 * event log through a global pointer, and Take empties that log, so each expectation covers only
 * what happened since the previous Take. Later tests use components that count their own calls, to
 * check the engine's per-hook lists and how it contains exceptions thrown by a callback.
 */
#include "platform/core/ActiveSet.h"
#include "platform/core/Visuals.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorld;

namespace {

// AddComponent builds a Recorder without arguments, so the log is reached through this pointer.
// While it is null, hooks record nothing.
std::vector<std::string>* g_events = nullptr;

// Overrides all the hooks the tests look at, so a missing, repeated or misplaced call shows up in
// the log. Set a distinct label when a test has more than one Recorder.
class Recorder : public Behaviour<Recorder> {
public:
    std::string label = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) const {
        if (g_events) g_events->push_back(label + "." + hook);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    // Runs before the fixture's members are destroyed, so hooks that fire while the world is torn
    // down find a null pointer and leave the log alone.
    void TearDown() override { g_events = nullptr; }
    // Hands over the log and leaves it empty, so calling it and ignoring the result discards the
    // events so far.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
    TestWorld world;
};

TEST_F(LifecycleTest, FirstFrameRunsHooksInFrameOrder) {
    world.SetFrameTime(0.02); // exactly one fixed step per frame
    // Awake and OnEnable have run by the time Build returns; Start is held back until the first
    // frame, ahead of that frame's other hooks.
    world.Build([&] { world.Create("a").AddComponent<Recorder>(); });
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    world.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, FieldsSetInsideBuildAreSeenByAwake) {
    Recorder* r = nullptr;
    // Awake has to wait for the end of the lambda. If AddComponent ran it at once, the event would
    // read "r.Awake", because the label is set a line later.
    world.Build([&] {
        r = &world.Create("a").AddComponent<Recorder>();
        r->label = "configured";
    });
    EXPECT_EQ(Take().front(), "configured.Awake");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* o = nullptr;
    world.Build([&] {
        o = &world.Create("a");
        o->AddComponent<Recorder>();
        // Switched off before Build finishes, so Awake is still owed when the object is first
        // activated.
        o->SetActive(false);
    });
    world.RunFrames(2);
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    // Awake runs once in a lifetime: the second activation brings only OnEnable. No frame runs
    // after the first activation, so no Start appears either.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

// Leaves its parent as it wakes, as a camera target leaves the ball it follows.
class Leaver : public Behaviour<Leaver, Recorder> {
public:
    void Awake() override {
        Recorder::Awake();
        // This changes the parent's list of children while the parent is still waking them. The
        // second argument keeps the world pose.
        transform().SetParent(nullptr, true);
    }
};

TEST_F(LifecycleTest, ActivatingAParentWakesEveryChildEvenWhenOneLeavesIt) {
    GameObject* parent = nullptr;
    world.Build([&] {
        parent = &world.Create("parent");
        world.Create("first", &parent->transform()).AddComponent<Leaver>().label = "first";
        world.Create("second", &parent->transform()).AddComponent<Recorder>().label = "second";
        world.Create("third", &parent->transform()).AddComponent<Recorder>().label = "third";
        parent->SetActive(false);
    });
    world.RunFrames(1);
    Take();
    // Once "first" leaves, "second" slides into its place at index 0. A walk by index over the
    // live list would go on at index 1, which is now "third", and never wake "second". "first"
    // must still get its OnEnable, although it is a root by then.
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.Awake", "first.OnEnable", "second.Awake",
                                                "second.OnEnable", "third.Awake", "third.OnEnable"}));
    EXPECT_EQ(parent->transform().childCount(), 2);
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndStartWaitsForEnable) {
    GameObject *parent = nullptr, *child = nullptr;
    world.Build([&] {
        parent = &world.Create("p");
        child = &world.Create("c", &parent->transform());
        child->AddComponent<Recorder>().label = "child";
    });
    // Drops the Awake and OnEnable from the build, so that the next Take shows only the effect of
    // the parent.
    Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is not touched by the parent; only the combined state changes. That is
    // how the child comes back when the parent does.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnDisable"}));
    world.RunFrames(1);
    EXPECT_TRUE(Take().empty()); // Start waits until the component is active again
    parent->SetActive(true);
    world.RunFrames(1);
    auto e = Take();
    // Guards the two indexed reads below. The rest of the list is not compared, since the number
    // of FixedUpdate calls depends on the frame time, which this test leaves at its default.
    ASSERT_GE(e.size(), 2u);
    EXPECT_EQ(e[0], "child.OnEnable");
    EXPECT_EQ(e[1], "child.Start");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
    class Destroyer : public Behaviour<Destroyer> {
    public:
        Ref<GameObject> victim;
        void Update() override {
            // A Ref tests false once its object is gone, so in the second frame this does nothing.
            if (victim) Destroy(*victim);
        }
    };
    GameObject* victim = nullptr;
    world.Build([&] {
        victim = &world.Create("victim");
        victim->AddComponent<Recorder>();
        world.Create("destroyer").AddComponent<Destroyer>().victim = victim;
    });
    // The raw pointer dangles after the frame; the Ref notices the destruction, tests false and
    // throws when it is used.
    Ref<GameObject> ref = victim;
    world.SetFrameTime(0.02);
    world.RunFrames(1);
    // The frame yields eight events, from Awake to OnDestroy, and the last four are the ones that
    // matter. LateUpdate comes after the Destroy call in Update, which proves that destruction
    // waits.
    auto e = Take();
    // The victim still updates in the frame it is destroyed, then is disabled and destroyed at the end.
    EXPECT_EQ(std::vector<std::string>(e.end() - 4, e.end()),
              (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_THROW(ref->SetActive(true), MissingReference);
    world.RunFrames(1);
    EXPECT_TRUE(Take().empty());
}

// Destroying an object that is not active in the hierarchy (debris left under a hidden track piece, the
// broken glass under a pane, hidden from the start) frees it without waking it again: its hooks end where
// its life had got to, whether it or the piece above it is destroyed, and nothing it joined while it lived
// (the renderer's set of live particle systems) keeps a place for it.
TEST_F(LifecycleTest, DestroyingAnObjectRunsOnlyTheHooksItStillOwes) {
    // The state the debris is in when Destroy is called. OnDisable is owed only if the object is
    // live at that moment, and OnDestroy only if it was ever awake. So a live object gets both,
    // one hidden after showing gets OnDestroy alone, and one never shown gets neither.
    enum class Before {
        Live,
        HiddenItself,
        HiddenFromTheStart,
        ParentHiddenAfterShowing,
        NeverShownUnderHiddenParent
    };
    const struct {
        const char* name;
        Before before;
        std::vector<std::string> hooks;
    } cases[] = {
        {"live", Before::Live, {"r.OnDisable", "r.OnDestroy"}},
        {"hidden itself", Before::HiddenItself, {"r.OnDestroy"}},
        {"hidden itself from the start", Before::HiddenFromTheStart, {}},
        {"parent hidden after showing", Before::ParentHiddenAfterShowing, {"r.OnDestroy"}},
        {"never shown, under a hidden parent", Before::NeverShownUnderHiddenParent, {}},
    };
    for (const bool destroyParent : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (destroyParent ? ", its parent destroyed" : ", destroyed itself"));
            GameObject *parent = nullptr, *debris = nullptr;
            world.Build([&] {
                parent = &world.Create("patch");
                debris = &world.Create("debris", &parent->transform());
                debris->AddComponent<Recorder>();
                // Gives the object a place in the set of active particle systems, so the test can
                // check that destruction leaves none behind.
                debris->AddComponent<ParticleSystem>();
                // These two cases hide the object inside Build, before Awake can run. The other
                // two hide it only after a full frame, when it has already been awake.
                if (c.before == Before::NeverShownUnderHiddenParent) parent->SetActive(false);
                if (c.before == Before::HiddenFromTheStart) debris->SetActive(false);
            });
            world.RunFrames(1);
            if (c.before == Before::HiddenItself) debris->SetActive(false);
            if (c.before == Before::ParentHiddenAfterShowing) parent->SetActive(false);
            // Throws away the hooks of the build and the first frame, and the OnDisable that
            // hiding caused, so that only those brought on by Destroy are compared.
            Take();
            const Ref<GameObject> gone(*debris);
            Destroy(destroyParent ? *parent : *debris);
            world.RunFrames(1);
            std::vector<std::string> hooks = Take();
            // A live object still runs its frame hooks before it goes. The suffix matches
            // FixedUpdate, Update and LateUpdate and leaves just the hooks that end its life.
            std::erase_if(hooks, [](const std::string& h) { return h.ends_with("Update"); });
            EXPECT_EQ(hooks, c.hooks);
            EXPECT_FALSE(gone);
            EXPECT_TRUE(ActiveSet<ParticleSystem>::Of(world.engine()).empty());
            // One more frame shows that no hook arrives late or a second time.
            world.RunFrames(1);
            EXPECT_TRUE(Take().empty());
            // All ten runs share one world, so a parent that outlived its debris is removed before
            // the next run. The empty child list shows that the debris was detached as well as
            // freed.
            if (!destroyParent) {
                EXPECT_TRUE(parent->transform().children().empty());
                Destroy(*parent);
                world.RunFrames(1);
            }
        }
}

// A component destroyed on its own owes the same hooks as one that goes with its object.
TEST_F(LifecycleTest, DestroyingAComponentOfAHiddenObjectRunsOnlyTheHooksItStillOwes) {
    const struct {
        const char* name;
        bool shownFirst;
        std::vector<std::string> hooks;
    } cases[] = {{"hidden after showing", true, {"r.OnDestroy"}}, {"hidden from the start", false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* debris = nullptr;
        Recorder* recorder = nullptr;
        world.Build([&] {
            debris = &world.Create("debris");
            recorder = &debris->AddComponent<Recorder>();
            if (!c.shownFirst) debris->SetActive(false);
        });
        world.RunFrames(1);
        // For the case that was shown first this causes the OnDisable, which the next Take
        // discards. For the other the object is already inactive and nothing changes.
        debris->SetActive(false);
        Take();
        Destroy(*recorder);
        world.RunFrames(1);
        EXPECT_EQ(Take(), c.hooks);
        EXPECT_EQ(debris->GetComponent<Recorder>(), nullptr);
        // Reactivating the object would wake any component still attached, so an empty log shows
        // that the destroyed one has really left it.
        debris->SetActive(true);
        EXPECT_TRUE(Take().empty()) << "a destroyed component is not woken with its object";
        Destroy(*debris);
        world.RunFrames(1);
    }
}

TEST_F(LifecycleTest, DisablingComponentStopsItsUpdates) {
    Recorder* r = nullptr;
    world.Build([&] { r = &world.Create("a").AddComponent<Recorder>(); });
    world.RunFrames(1);
    Take();
    // This switches off the component alone; its object stays active. The three frames that follow
    // must add nothing after the OnDisable.
    r->SetEnabled(false);
    world.RunFrames(3);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
}

// Only Update of its own: the frame loop should drop it from the other hooks' lists.
class UpdateOnly : public Behaviour<UpdateOnly> {
public:
    // Lets a test run code in the middle of the Update pass, after this component's own call has
    // been counted.
    std::function<void()> onUpdate;
    int updates = 0;
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
};

TEST_F(LifecycleTest, HookListsHoldOnlyEnabledComponentsOnActiveObjectsThatOverrideTheHook) {
    std::vector<GameObject*> objects;
    world.Build([&] {
        for (int i = 0; i < 10; ++i) {
            // append, not "o" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) on the operator.
            objects.push_back(&world.Create(std::string("o").append(std::to_string(i))));
            objects.back()->AddComponent<UpdateOnly>();
        }
    });
    world.RunFrames(2);
    EXPECT_EQ(world.engine().hookListSize(FrameHook::Update), 10u);
    EXPECT_EQ(world.engine().hookListSize(FrameHook::LateUpdate), 0u) << "no override, no visit";
    EXPECT_EQ(world.engine().hookListSize(FrameHook::FixedUpdate), 0u);

    // Eight of the ten objects are switched off here and the component on the ninth is disabled
    // below, which leaves 10 - 8 - 1 = 1 entry in the list.
    for (int i = 0; i < 8; ++i)
        objects[std::size_t(i)]->SetActive(false);
    objects[8]->GetComponent<UpdateOnly>()->SetEnabled(false);
    world.RunFrames(1);
    EXPECT_EQ(world.engine().hookListSize(FrameHook::Update), 1u) << "inactive objects cost nothing";

    // One entry returns through its object and one through its component, so objects 3, 8 and 9
    // are listed and the size is 3.
    objects[3]->SetActive(true);
    objects[8]->GetComponent<UpdateOnly>()->SetEnabled(true);
    world.RunFrames(1);
    EXPECT_EQ(world.engine().hookListSize(FrameHook::Update), 3u);
    // Object 3 ran in the first two frames, missed the third and ran in the fourth: 3 updates.
    // Object 2 never came back and stays at 2.
    EXPECT_EQ(objects[3]->GetComponent<UpdateOnly>()->updates, 3);
    EXPECT_EQ(objects[2]->GetComponent<UpdateOnly>()->updates, 2);
}

TEST_F(LifecycleTest, AComponentEnabledDuringAPassRunsInItOnlyWhenItComesLater) {
    std::vector<UpdateOnly*> c;
    world.Build([&] {
        for (int i = 0; i < 3; ++i)
            c.push_back(&world.Create(std::string("o").append(std::to_string(i))).AddComponent<UpdateOnly>());
    });
    world.RunFrames(1);
    c[0]->SetEnabled(false);
    c[2]->SetEnabled(false);
    // The middle one turns both back on during Update: the later one runs in this pass, the earlier one
    // from the next frame, as in one list of every component in creation order.
    c[1]->onUpdate = [&] {
        c[0]->SetEnabled(true);
        c[2]->SetEnabled(true);
        c[1]->onUpdate = nullptr;
    };
    world.RunFrames(1);
    // Everyone has 1 update from the first frame. In the second the pass is already beyond c[0],
    // which stays at 1, while c[1] and c[2] reach 2. The next frame brings c[0] to 2.
    EXPECT_EQ(c[0]->updates, 1);
    EXPECT_EQ(c[1]->updates, 2);
    EXPECT_EQ(c[2]->updates, 2);
    world.RunFrames(1);
    EXPECT_EQ(c[0]->updates, 2);
}

TEST_F(LifecycleTest, ExceptionInOneCallbackIsLoggedOnceAndTheFrameGoesOn) {
    class Faulty : public Behaviour<Faulty> {
    public:
        // Never assigned, so using it in Update throws on every call.
        Ref<Transform> missing;
        void Update() override { missing->SetPosition({}); }
    };
    world.Build([&] {
        world.Create("broken").AddComponent<Faulty>();
        // Created after the faulty object, so its Update comes later in the same pass and would be
        // lost if the exception ended the pass.
        world.Create("fine").AddComponent<Recorder>();
    });
    world.RunFrames(1);
    auto errors = Log::Errors();
    ASSERT_EQ(errors.size(), 1u);
    // The log entry names the class, the hook and the object, which is what someone needs to find
    // the failing callback.
    EXPECT_NE(errors[0].find("Faulty.Update on \"broken\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("missing reference"), std::string::npos) << errors[0];
    auto e = Take();
    EXPECT_NE(std::find(e.begin(), e.end(), "r.Update"), e.end());
    EXPECT_NE(std::find(e.begin(), e.end(), "r.LateUpdate"), e.end());
}

TEST_F(LifecycleTest, OutOfRangeChildIndexIsContained) {
    class Indexer : public Behaviour<Indexer> {
    public:
        int reached = 0;
        void Update() override {
            ++reached;
            // The object has no children, so index 3 is out of range. The call throws and the
            // second increment is never reached.
            transform().GetChild(3);
            ++reached;
        }
    };
    Indexer* c = nullptr;
    world.Build([&] { c = &world.Create("lonely").AddComponent<Indexer>(); });
    world.RunFrames(2);
    EXPECT_EQ(c->reached, 2); // the step before the fault stays done, the rest of the callback is skipped
    // One error for each of the two frames: a component that throws is not disabled, and its
    // Update is called again in the next frame.
    EXPECT_EQ(Log::Errors().size(), 2u);
    EXPECT_TRUE(Log::Contains("Indexer.Update on \"lonely\": child index 3"));
}

} // namespace
