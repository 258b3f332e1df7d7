/*
 * Checks what the engine promises about objects as a whole: how poses follow the parent, what a
 * clone shares with its template, what outlives a scene load, and that seeded random numbers
 * repeat. Each test that needs objects makes its own TestWorld, so nothing carries over between
 * tests. Scene loads are only requested by the call and take effect in later frames, which is why
 * frames are run before the results are read.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorld;

namespace {

// Holds a reference to a component, one to an object, and a list of them, so a clone has to deal
// with each form. The counter shows whether Awake ran, and how often.
class Holder : public Behaviour<Holder> {
public:
    Ref<Transform> inside;
    Ref<GameObject> outside;
    std::vector<Ref<GameObject>> list;
    int awakes = 0;
    void Awake() override { ++awakes; }
};

TEST(Transform, WorldPoseFollowsParentAndKeepWorldOnReparent) {
    TestWorld world;
    GameObject& parent = world.Create("p");
    GameObject& child = world.Create("c", &parent.transform());
    parent.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalRotation(Euler(0, 90, 0));
    child.transform().SetLocalPosition({0, 0, 1});
    // The parent's yaw of 90 degrees turns the child's local (0, 0, 1) into (1, 0, 0), and adding
    // the parent's position (1, 2, 3) gives (2, 2, 3).
    const Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    // With true, the world pose is kept: the child takes over the parent's position and yaw as its
    // own, so x stays 2 and the yaw stays 90.
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, 2, 1e-5);
    EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);
}

TEST(Transform, EulerAnglesRoundTripInEngineOrder) {
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(80, 200, 5), Vec3(0, 350, 0), Vec3(300, 45, 120)}) {
        const Vec3 back = EulerAngles(Euler(e));
        // Different angles can describe one rotation, so the rotations are compared and not the
        // angles. A quaternion and its negative also mean the same turn, hence the absolute value
        // of the dot product: 1 means equal.
        const Quat a = Euler(e), b = Euler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
    }
    // Yaw of 90 degrees turns forward to the right.
    const Vec3 f = Euler(0, 90, 0) * vec3::forward;
    EXPECT_NEAR(f.x, 1, 1e-6);
}

TEST(Instantiate, DeepCopiesAndRemapsInnerReferences) {
    TestWorld world;
    GameObject* tmpl = nullptr;
    GameObject* stranger = nullptr;
    world.Build([&] {
        stranger = &world.Create("stranger");
        tmpl = &world.engine().CreateTemplate("ball");
        GameObject& body = world.Create("body", &tmpl->transform());
        auto& h = tmpl->AddComponent<Holder>();
        h.inside = &body.transform();
        h.outside = stranger;
        // One entry points into the template's own tree and one outside it, so the list tests both
        // rules of copying.
        h.list = {Ref<GameObject>(&body), Ref<GameObject>(stranger)};
        tmpl->tag = "Ball";
    });
    EXPECT_EQ(tmpl->GetComponent<Holder>()->awakes, 0); // templates run no hooks

    // Made outside Build, so the copy has already been woken when the call returns.
    GameObject& copy = world.engine().Instantiate(*tmpl, Vec3(0, 0, 5), std::nullopt);
    auto* h = copy.GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->awakes, 1);
    EXPECT_EQ(copy.name, "ball(Clone)");
    EXPECT_EQ(copy.tag, "Ball");
    EXPECT_EQ(copy.transform().position().z, 5);
    ASSERT_EQ(copy.transform().childCount(), 1);
    // References into the copied tree must point at the copy's own objects, and those to anything
    // outside stay as they were. Without the first rule, a clone would act on its template.
    EXPECT_EQ(h->inside.get(), &copy.transform().GetChild(0));
    EXPECT_EQ(h->outside.get(), stranger);
    EXPECT_EQ(h->list[0].get(), &copy.transform().GetChild(0).gameObject());
    EXPECT_EQ(h->list[1].get(), stranger);
    // The template itself is untouched.
    EXPECT_EQ(tmpl->GetComponent<Holder>()->inside.get(), &tmpl->transform().GetChild(0));
}

TEST(Scenes, LoadKeepsSurvivorsAndRebuildsTheRest) {
    TestWorld world;
    int builds = 0;
    world.engine().RegisterScene("Level", [&](Scene&) {
        ++builds;
        world.Create("local").AddComponent<Holder>();
    });
    GameObject* survivor = nullptr;
    world.Build([&] {
        survivor = &world.Create("survivor");
        world.Create("child", &survivor->transform());
        survivor->AddComponent<Holder>();
    });
    // Marks the whole tree: the child made under the survivor is found again after both loads.
    DontDestroyOnLoad(*survivor);
    Ref<GameObject> survivorRef = survivor;
    SceneManager::LoadScene("Level");
    EXPECT_EQ(builds, 0); // the load completes at the start of the next frame
    world.RunFrames(1);
    Ref<GameObject> first = world.engine().Find("local");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetComponent<Holder>()->awakes, 1);
    // Loading the scene that is already active still rebuilds it. The old "local" dies, so the Ref
    // taken earlier goes false, while a new object of the same name can be found.
    SceneManager::LoadScene("Level");
    world.RunFrames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first);
    EXPECT_TRUE(world.engine().Find("local"));
    ASSERT_TRUE(survivorRef);
    // Still 1 after two loads: a survivor is carried over as it is and not woken again.
    EXPECT_EQ(survivorRef->GetComponent<Holder>()->awakes, 1);
    EXPECT_TRUE(world.engine().Find("child"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");

    // The asynchronous load takes a frame longer than the plain one: after one frame the scene has
    // not been built again, after two it has.
    SceneManager::LoadSceneAsync("Level");
    world.RunFrames(1);
    EXPECT_EQ(builds, 2);
    world.RunFrames(1);
    EXPECT_EQ(builds, 3);
}

// An object belongs to the scene of its root: one moved under a survivor survives the load with it, and
// a survivor moved under an object of the scene goes with that scene, through its OnDisable and
// OnDestroy, leaving no child behind that is gone.
TEST(Scenes, AnObjectGoesWithTheSceneOfItsRoot) {
    // Counts the hooks that end its life.
    class Farewell : public Behaviour<Farewell> {
    public:
        // The counts live in the test, because the component itself is gone by the time they are
        // read.
        int* disables = nullptr;
        int* destroys = nullptr;
        void OnDisable() override { ++*disables; }
        void OnDestroy() override { ++*destroys; }
    };
    TestWorld world;
    world.engine().RegisterScene("Level", [](Scene&) {});
    int disables[2] = {}, destroys[2] = {}; // of the adopted and the lent one
    GameObject *survivor = nullptr, *adopted = nullptr, *host = nullptr, *lent = nullptr;
    world.Build([&] {
        survivor = &world.Create("survivor");
        host = &world.Create("host");
        adopted = &world.Create("adopted");
        lent = &world.Create("lent");
        // Index 0 belongs to the adopted object and index 1 to the lent one, here and in the
        // checks below.
        for (int i : {0, 1}) {
            auto& f = (i == 0 ? adopted : lent)->AddComponent<Farewell>();
            f.disables = &disables[i];
            f.destroys = &destroys[i];
        }
    });
    DontDestroyOnLoad(*survivor);
    // The lent object is marked to survive as well, but loses that protection when it is put under
    // the host, which belongs to the scene being replaced.
    DontDestroyOnLoad(*lent);
    adopted->transform().SetParent(&survivor->transform(), false);
    lent->transform().SetParent(&host->transform(), false);
    // Taken before the load, because the raw pointer to the lent object must not be used once the
    // object is gone.
    const Ref<GameObject> adoptedRef = adopted, lentRef = lent;
    SceneManager::LoadScene("Level");
    world.RunFrames(1);
    ASSERT_TRUE(adoptedRef) << "kept with the survivor it was put under";
    ASSERT_EQ(survivor->transform().children().size(), 1u);
    EXPECT_EQ(&survivor->transform().GetChild(0).gameObject(), adopted);
    EXPECT_TRUE(adopted->activeInHierarchy());
    // The sum is zero only if neither hook ran: the adopted object was carried over without being
    // disabled for a moment.
    EXPECT_EQ(disables[0] + destroys[0], 0);
    EXPECT_FALSE(lentRef) << "gone with the scene object it was put under";
    EXPECT_EQ(disables[1], 1);
    EXPECT_EQ(destroys[1], 1);
    // A second load finds nothing of the old scene left over.
    SceneManager::LoadScene("Level");
    world.RunFrames(1);
    EXPECT_TRUE(adoptedRef);
    EXPECT_EQ(survivor->transform().children().size(), 1u);
}

TEST(Random, SeededRunsRepeatAndRangesHold) {
    // Two generators with the same seed, called in step, must agree on each draw.
    RandomGenerator a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        // The lower bound is included and the upper is not, so the draws are 3 to 6. When both
        // bounds are equal, as in the last check, the result is that bound.
        const int v = a.Range(3, 7);
        EXPECT_EQ(v, b.Range(3, 7));
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
    }
    EXPECT_EQ(a.Range(5, 5), 5);
}

} // namespace
