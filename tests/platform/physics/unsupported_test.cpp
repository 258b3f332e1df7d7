// Solid boxes on dynamic bodies are not supported: a clear error, and the box takes no part in contacts.
#include "tests/platform/physics/PhysicsScene.h"

namespace physics_test {
namespace {

struct BoxSetup {
    const char* name;
    std::function<GameObject&(testing_support::TestWorld&)> make; // returns the object with the body
    // Errors expected in the log after all steps: 1 where a solid box sits on a dynamic body, 0
    // for the kinematic and trigger setups.
    int errors;
};

class BoxOnBody : public PhysicsScene, public ::testing::WithParamInterface<BoxSetup> {};

// Adds body and box in either order, because the combination has to be noticed whichever of the
// two completes it.
GameObject& Crate(testing_support::TestWorld& world, bool boxFirst, bool kinematic, bool trigger) {
    GameObject* crate = nullptr;
    world.Build([&] {
        crate = &world.Create("Crate");
        crate->transform().SetPosition({0, 2, 0});
        auto addBody = [&] { crate->AddComponent<Rigidbody>().isKinematic = kinematic; };
        if (!boxFirst) addBody();
        crate->AddComponent<BoxCollider>().isTrigger = trigger;
        if (boxFirst) addBody();
    });
    return *crate;
}

TEST_P(BoxOnBody, IsReportedOnceAndDoesNotCollide) {
    Box("Floor", {0, 0, 0}, {10, 1, 10});
    GameObject& crate = GetParam().make(world);
    // At 0.02 s a step this is 1.2 s, in which free fall covers about 7.2 m: from 2 to roughly
    // -5.2, just past the limit below. Clearly fewer steps would fail that check even without any
    // contact.
    Step(60);
    const auto errors = Log::Errors();
    // Sixty steps and still one entry: the error is not repeated per step. A mismatch stops the
    // test here because errors[0] is read next.
    ASSERT_EQ(int(errors.size()), GetParam().errors);
    if (GetParam().errors == 0) return;
    EXPECT_NE(errors[0].find("box collider"), std::string::npos) << errors[0];
    // The name is that of the object with the body: in the BoxOnAChild setup the box is on Lid,
    // yet the message has to say Crate.
    EXPECT_NE(errors[0].find("\"Crate\""), std::string::npos) << errors[0];
    EXPECT_LT(crate.transform().position().y, -5) << "it fell through the floor";
}

INSTANTIATE_TEST_SUITE_P(
    Setups, BoxOnBody,
    ::testing::Values(
        BoxSetup{"BodyThenBox",
                 [](testing_support::TestWorld& w) -> GameObject& { return Crate(w, false, false, false); },
                 1},
        BoxSetup{"BoxThenBody",
                 [](testing_support::TestWorld& w) -> GameObject& { return Crate(w, true, false, false); },
                 1},
        BoxSetup{"BoxOnAChild",
                 [](testing_support::TestWorld& w) -> GameObject& {
                     GameObject* crate = nullptr;
                     w.Build([&] {
                         crate = &w.Create("Crate");
                         crate->transform().SetPosition({0, 2, 0});
                         crate->AddComponent<Rigidbody>();
                         w.Create("Lid", &crate->transform()).AddComponent<BoxCollider>();
                     });
                     return *crate;
                 },
                 1},
        BoxSetup{"BodyAddedLater",
                 [](testing_support::TestWorld& w) -> GameObject& {
                     // Made outside Build, unlike the other setups, with the body joining a box
                     // collider that is already there.
                     GameObject& crate = w.Create("Crate");
                     crate.transform().SetPosition({0, 2, 0});
                     crate.AddComponent<BoxCollider>();
                     crate.AddComponent<Rigidbody>();
                     return crate;
                 },
                 1},
        BoxSetup{"KinematicBody",
                 [](testing_support::TestWorld& w) -> GameObject& { return Crate(w, false, true, false); },
                 0},
        BoxSetup{"TriggerBox",
                 [](testing_support::TestWorld& w) -> GameObject& { return Crate(w, false, false, true); },
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, KinematicBoxBodyTurnedDynamicIsReportedAtTheNextStep) {
    GameObject& crate = Crate(world, false, true, false);
    Step(5);
    ASSERT_TRUE(Log::Errors().empty());
    // No component is added or removed here, just the flag changes, so a check made at component
    // creation alone would miss it.
    crate.GetComponent<Rigidbody>()->isKinematic = false;
    Step(5);
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("\"Crate\""), std::string::npos);
}

TEST_F(PhysicsScene, TriggerBoxOnADynamicBodyStillReportsOverlaps) {
    GameObject& crate = Crate(world, false, false, true);
    // Without gravity the crate stays at y = 2, the centre of the zone, through all steps.
    crate.GetComponent<Rigidbody>()->useGravity = false;
    Box("Zone", {0, 2, 0}, {1, 1, 1}, true, Euler(0, 45, 0));
    Recorder& log = Record(crate);
    Step(3);
    EXPECT_EQ(log.Count("TriggerEnter"), 1);
    // Stay is also reported on the step of the enter, so three steps give three.
    EXPECT_EQ(log.Count("TriggerStay"), 3);
}

} // namespace
} // namespace physics_test
