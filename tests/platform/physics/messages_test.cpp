// Trigger and collision messages: when they come, where they go, and what handlers may do meanwhile.
#include "tests/platform/physics/PhysicsScene.h"

namespace physics_test {
namespace {

// A ball flying at a steady speed along z through a trigger volume, recorders on both.
class ThroughVolume : public PhysicsScene {
protected:
    // The ball moves 0.1 per step and starts at 0.05, so its positions fall halfway between the
    // volume's limits of 3.5 and 6.5 and the nearest steps. Rounding therefore can't change which
    // steps overlap; a start at 0 would put steps right on the limits.
    static constexpr float kSpeed = 5, kStartZ = 0.05f, kVolumeZ = 5, kHalfLength = 1, kRadius = 0.5f;
    GameObject& volume = Box("Volume", {0, 0, kVolumeZ}, {2, 2, 2 * kHalfLength}, true);
    GameObject& ball =
        Ball("Ball", {.position = {0, 0, kStartZ}, .velocity = {0, 0, kSpeed}, .useGravity = false});
    Recorder& volumeLog = Record(volume);
    Recorder& ballLog = Record(ball);

    // The ball overlaps the volume after step k (k ≥ 1 is also the frame number).
    static bool OverlapsAfter(int k) {
        // At k = 35 the ball is at 3.55, 1.45 from the volume's centre and inside the reach of
        // 1.5. At k = 64 it is at 6.45, still inside, and at k = 65 it is out.
        const float z = kStartZ + kSpeed * kStep * float(k);
        return std::abs(z - kVolumeZ) < kHalfLength + kRadius;
    }
};

// The expected frames come from the motion alone: Enter at 35, Stay at 35 to 64, Exit at 65. Both
// recorders must agree on them.
TEST_F(ThroughVolume, EnterOnceStayEveryOverlappingStepExitOnce) {
    Step(150);
    std::vector<std::int64_t> overlapping;
    for (int k = 1; k <= 150; ++k)
        if (OverlapsAfter(k)) overlapping.push_back(k);
    // Stops the test before front() and back() are called on an empty list, should the constants
    // change so that the ball never overlaps.
    ASSERT_FALSE(overlapping.empty());
    for (Recorder* log : {&volumeLog, &ballLog}) {
        EXPECT_EQ(log->Frames("TriggerEnter"), std::vector<std::int64_t>{overlapping.front()});
        EXPECT_EQ(log->Frames("TriggerStay"), overlapping);
        EXPECT_EQ(log->Frames("TriggerExit"), std::vector<std::int64_t>{overlapping.back() + 1});
        EXPECT_EQ(log->Count("CollisionEnter"), 0) << "a trigger never collides";
    }
    EXPECT_EQ(volumeLog.First("TriggerEnter")->other, "Ball");
    EXPECT_EQ(ballLog.First("TriggerEnter")->other, "Volume");
    EXPECT_NEAR(Body(ball).velocity.z, kSpeed, 1e-6f) << "the volume does not push";
}

// Enter and the first Stay belong to the same frame, so a volume's first step of overlap brings
// two messages.
TEST_F(ThroughVolume, MessagesOfEachStepComeInTheOrderEnterStay) {
    Step(150);
    const auto& m = volumeLog.messages;
    ASSERT_GE(m.size(), 3u);
    EXPECT_EQ(m[0].hook, "TriggerEnter");
    EXPECT_EQ(m[1].hook, "TriggerStay");
    EXPECT_EQ(m[0].frame, m[1].frame);
    EXPECT_EQ(m.back().hook, "TriggerExit");
}

// One way of ending an overlap. With framesUntilGone at 0 the Exit must go out inside leave
// itself, before another frame runs; with 1 it may come during the next frame.
struct Departure {
    const char* name;
    std::function<void(GameObject& ball, GameObject& volume)> leave;
    bool ballHears;      // the ball's recorder is still active and gets the Exit
    bool volumeHears;    // the same for the volume's recorder
    int framesUntilGone; // destruction takes effect at the end of the frame
};

class LeavingTheVolume : public PhysicsScene, public ::testing::WithParamInterface<Departure> {};

TEST_P(LeavingTheVolume, SendsExitOnceAndNoMoreStays) {
    GameObject& volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& ball = Ball("Ball", {.position = {0, 0, 0}, .useGravity = false});
    Recorder& volumeLog = Record(volume);
    // Kept outside the ball, which may be destroyed.
    int ballExits = 0;
    Record(ball).react = [&](const Message& m) { ballExits += m.hook == "TriggerExit"; };
    Step(5);
    // The overlap exists from the first step, which sends a Stay along with its Enter, so five
    // steps give five Stays.
    ASSERT_EQ(volumeLog.Count("TriggerStay"), 5);
    GetParam().leave(ball, volume);
    Step(GetParam().framesUntilGone);
    // Read only after the frames the departure needs, because a destroyed ball is still there
    // during its last frame and can add one more Stay.
    const int staysAtExit = volumeLog.Count("TriggerStay");
    Step(5);
    EXPECT_EQ(volumeLog.Count("TriggerExit"), GetParam().volumeHears ? 1 : 0);
    EXPECT_EQ(ballExits, GetParam().ballHears ? 1 : 0);
    EXPECT_EQ(volumeLog.Count("TriggerStay"), staysAtExit) << "no stay after the pair ended";
    EXPECT_EQ(volumeLog.Count("TriggerEnter"), 1);
    if (GetParam().volumeHears) {
        EXPECT_EQ(volumeLog.messages.back().hook, "TriggerExit");
    }
}

// Disabling a collider leaves both recorders active, so both hear the Exit. A deactivated or
// destroyed object hears nothing, and only the other side is told. Moving the ball needs one frame
// because the overlap is tested again only at the next step.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheVolume,
    ::testing::Values(
        Departure{"BallDeactivated", [](GameObject& b, GameObject&) { b.SetActive(false); }, false, true, 0},
        Departure{"BallColliderDisabled",
                  [](GameObject& b, GameObject&) { b.GetComponent<SphereCollider>()->SetEnabled(false); },
                  true, true, 0},
        Departure{"VolumeColliderDisabled",
                  [](GameObject&, GameObject& v) { v.GetComponent<BoxCollider>()->SetEnabled(false); }, true,
                  true, 0},
        Departure{"VolumeDeactivated", [](GameObject&, GameObject& v) { v.SetActive(false); }, true, false,
                  0},
        Departure{"BallDestroyed", [](GameObject& b, GameObject&) { Destroy(b); }, false, true, 1},
        Departure{"BallMovedAway",
                  [](GameObject& b, GameObject&) {
                      b.transform().SetPosition({0, 0, 10});
                  },
                  true, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Three triggers share one spot and only Carried has a body. Volume and Loose each pair with
// Carried but not with each other, so each counts one Enter.
TEST_F(PhysicsScene, TriggersPairWhenOneSideHasABody) {
    GameObject& volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& carried = Ball("Carried", {.position = {0, 0, 0}, .isKinematic = true});
    carried.GetComponent<SphereCollider>()->isTrigger = true;
    GameObject* loose = nullptr;
    world.Build([&] {
        loose = &world.Create("Loose");
        loose->AddComponent<SphereCollider>().isTrigger = true;
    });
    Recorder& log = Record(volume);
    Record(*loose);
    Step(3);
    EXPECT_EQ(log.Count("TriggerEnter"), 1) << "only the trigger with a body pairs";
    EXPECT_EQ(log.First("TriggerEnter")->other, "Carried");
    EXPECT_EQ(loose->GetComponent<Recorder>()->Count("TriggerEnter"), 1) << "with the carried trigger";
}

TEST_F(PhysicsScene, AStaticVolumeFollowsEveryWayItsWorldPlaceChanges) {
    // A resting ball and a static trigger without a body, moved between steps through its parent, its
    // own transform and its own size: each change must reach the overlap test at the next step.
    Ball("Ball", {.position = {0, 0, 0}, .isKinematic = true});
    GameObject& holder = world.Create("Holder");
    GameObject& volume = Box("Volume", {5, 0, 0}, {1, 1, 1}, true);
    volume.transform().SetParent(&holder.transform(), true);
    Recorder& log = Record(volume);
    // One change and whether the ball overlaps afterwards. The changes build on each other, so
    // their order matters.
    struct Move {
        const char* what;
        std::function<void()> apply;
        bool overlapping;
    };
    // The ball reaches 0.5 from the origin. The volume's centre goes from (5, 0, 0) to the origin,
    // then to (0, 0, 3), where its near face is at 2.5. At length 8 it spans z from -1 to 7 and
    // covers the ball again. The parent's turn then swings its centre to (-2, 0, -5) with the long
    // side along x, clear of the ball.
    const std::vector<Move> moves = {
        {"nothing yet", [] {}, false},
        {"the parent moves it onto the ball",
         [&] {
             holder.transform().SetPosition({-5, 0, 0});
         },
         true},
        {"its own local move takes it off",
         [&] {
             volume.transform().SetLocalPosition({5, 0, 3});
         },
         false},
        {"its size grows over the ball",
         [&] {
             volume.GetComponent<BoxCollider>()->size = {1, 1, 8};
         },
         true},
        {"the parent turns it away",
         [&] {
             holder.transform().SetEulerAngles({0, 90, 0});
         },
         false},
    };
    for (const Move& move : moves) {
        move.apply();
        // Cleared after the change and before the step, so only messages of this step count. The
        // check then takes an Enter or a Stay as overlap.
        log.messages.clear();
        Step(1);
        EXPECT_EQ(log.Count("TriggerEnter") + log.Count("TriggerStay") > 0, move.overlapping) << move.what;
    }
}

// A ball whose body is on the root and whose sphere is on a child, dropped onto a static track.
class ChildCollider : public PhysicsScene {
protected:
    // The track must be declared before trackLog, which is made from it. The ball's pointers are
    // filled in SetUp, since root and shape have to be built together as parent and child.
    GameObject& track = Box("Track", {0, 0, 0}, {4, 1, 10});
    GameObject* root = nullptr;
    GameObject* shape = nullptr;
    Recorder* rootLog = nullptr;
    Recorder* shapeLog = nullptr;
    Recorder* disabledLog = nullptr;
    Recorder& trackLog = Record(track);

    // The ball falls 1 unit, from height 2 to its rest at 1, and lands at about step 23. The tests
    // that run 60 steps therefore see both the landing and a long rest.
    void SetUp() override {
        world.Build([&] {
            root = &world.Create("BallRoot");
            root->transform().SetPosition({0, 2, 0});
            root->AddComponent<Rigidbody>();
            shape = &world.Create("BallShape", &root->transform());
            shape->AddComponent<SphereCollider>();
        });
        rootLog = &Record(*root);
        shapeLog = &Record(*shape);
        // A second recorder on the same object as rootLog, so the only difference between the two
        // is that this one is disabled.
        disabledLog = &Record(*root);
        disabledLog->SetEnabled(false);
    }
};

// Root and shape get the same account of the contact, seen from the ball. The track gets it
// mirrored: its normal and relative velocity point the other way, because each side's relative
// velocity is its own minus the other's.
TEST_F(ChildCollider, CollisionMessagesReachTheColliderAndTheBodyObjects) {
    Step(60);
    for (Recorder* log : {rootLog, shapeLog}) {
        ASSERT_EQ(log->Count("CollisionEnter"), 1);
        const Message& enter = *log->First("CollisionEnter");
        EXPECT_EQ(enter.collision.gameObject, &track) << "a static collider is its own object";
        EXPECT_EQ(enter.collision.collider, track.GetComponent<BoxCollider>());
        EXPECT_EQ(enter.collision.rigidbody, nullptr);
        EXPECT_NEAR(enter.collision.normal.y, 1, 1e-5f) << "from the track toward the ball";
        EXPECT_LT(enter.collision.relativeVelocity.y, -1) << "the ball was falling onto the track";
        EXPECT_NEAR(enter.collision.point.y, 0.5f, 1e-5f);
        const auto stays = log->Frames("CollisionStay");
        ASSERT_FALSE(stays.empty());
        EXPECT_EQ(stays.front(), enter.frame);
        EXPECT_EQ(stays.back(), world.engine().frameCount()) << "every step while resting";
        // The number of Stays equals the span of frames, so no step in between was skipped: frames
        // 23 to 60, for example, would need 38 Stays.
        EXPECT_EQ(std::int64_t(stays.size()), stays.back() - stays.front() + 1);
    }
    EXPECT_TRUE(disabledLog->messages.empty()) << "a disabled component gets no messages";

    ASSERT_EQ(trackLog.Count("CollisionEnter"), 1);
    const Message& seen = *trackLog.First("CollisionEnter");
    EXPECT_EQ(seen.collision.gameObject, root) << "the other side is named by its body's object";
    EXPECT_EQ(seen.collision.collider, shape->GetComponent<SphereCollider>());
    EXPECT_EQ(seen.collision.rigidbody, root->GetComponent<Rigidbody>());
    EXPECT_NEAR(seen.collision.normal.y, -1, 1e-5f);
    EXPECT_GT(seen.collision.relativeVelocity.y, 1);
    // The message names the object that holds the collider, while collision.gameObject names the
    // one that holds the body; here they differ.
    EXPECT_EQ(seen.other, "BallShape");
}

// Without gravity the ball rises 0.1 per step and leaves the track at once. Exit being the last
// message also rules out a late Stay.
TEST_F(ChildCollider, ExitWhenTheBallLeaves) {
    Step(60);
    Rigidbody& body = *root->GetComponent<Rigidbody>();
    body.useGravity = false;
    body.velocity = {0, 5, 0};
    Step(10);
    for (Recorder* log : {rootLog, shapeLog, &trackLog}) {
        EXPECT_EQ(log->Count("CollisionExit"), 1);
        EXPECT_EQ(log->messages.back().hook, "CollisionExit");
    }
}

// The root hears messages for the colliders of its whole body, so a meeting of Inner and BallShape
// would appear here under one of those names.
TEST_F(ChildCollider, TheCollidersOfOneBodyNeverMeet) {
    world.Build([&] {
        GameObject& inner = world.Create("Inner", &root->transform());
        inner.AddComponent<SphereCollider>().isTrigger = true;
    });
    Step(60);
    for (const Message& m : rootLog->messages)
        EXPECT_EQ(m.other, "Track") << m.hook;
}

// Three balls start inside one volume; the volume's handlers change the world while messages go out.
class HandlersChangeTheWorld : public PhysicsScene {
protected:
    // The volume spans x from -3 to 3 and the balls sit 2 apart, so all are inside it and none
    // touch each other. The volume hears of them in the order First, Second, Third, and the tests
    // rely on that to act before a later ball's turn.
    GameObject& volume = Box("Volume", {0, 0, 0}, {6, 2, 2}, true);
    GameObject& first = Ball("First", {.position = {-2, 0, 0}, .useGravity = false});
    GameObject& second = Ball("Second", {.position = {0, 0, 0}, .useGravity = false});
    GameObject& third = Ball("Third", {.position = {2, 0, 0}, .useGravity = false});
    Recorder& log = Record(volume);
    Recorder& secondLog = Record(second);

    // Turns the volume's log into lines such as "TriggerEnter First", so that a test can compare
    // the whole sequence at once.
    std::vector<std::string> Seen() const {
        std::vector<std::string> seen;
        for (const Message& m : log.messages)
            seen.push_back(m.hook + " " + m.other);
        return seen;
    }
};

// Second is disabled before its Enter has gone out. As the pair was never announced, no Exit
// follows either, and neither side mentions it.
TEST_F(HandlersChangeTheWorld, DisablingAColliderBeforeItsTurnDropsItsMessages) {
    log.react = [&](const Message& m) {
        if (m.hook == "TriggerEnter" && m.other == "First")
            second.GetComponent<SphereCollider>()->SetEnabled(false);
    };
    Step();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"TriggerEnter First", "TriggerStay First",
                                                "TriggerEnter Third", "TriggerStay Third"}));
    EXPECT_TRUE(secondLog.messages.empty());
}

// Both sides have had their Enter when the volume's Stay handler deactivates Second. The Exit
// arrives inside that handler, ahead of Third's messages, and Second's own Stay is dropped. The
// second frame brings Stays for First and Third only.
TEST_F(HandlersChangeTheWorld, DeactivatingTheOtherSideMidwaySendsItsExitAtOnce) {
    log.react = [&](const Message& m) {
        // SetActive makes the recorder append the Exit to the same vector while this handler runs,
        // which may move the messages. The handler must not read m after that call.
        if (m.hook == "TriggerStay" && m.other == "Second") second.SetActive(false);
    };
    Step(2);
    EXPECT_EQ(Seen(),
              (std::vector<std::string>{"TriggerEnter First", "TriggerStay First", "TriggerEnter Second",
                                        "TriggerStay Second", "TriggerExit Second", "TriggerEnter Third",
                                        "TriggerStay Third", "TriggerStay First", "TriggerStay Third"}));
    EXPECT_EQ(secondLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(secondLog.Count("TriggerStay"), 0) << "its object went inactive before its turn";
}

// Third still gets its Enter in the first step, because Destroy takes effect at the end of the
// frame; that makes three, and Added is the fourth in step two. The reference third must not be
// used after the first Step, so the test reads only the volume's log.
TEST_F(HandlersChangeTheWorld, CollidersAddedOrDestroyedByHandlersJoinOrLeaveCleanly) {
    GameObject* added = nullptr;
    log.react = [&](const Message& m) {
        if (m.hook == "TriggerEnter" && m.other == "First") {
            added = &world.Create("Added");
            added->AddComponent<Rigidbody>().useGravity = false;
            added->AddComponent<SphereCollider>();
            Destroy(third);
        }
    };
    Step();
    EXPECT_EQ(log.Count("TriggerEnter"), 3) << "the added collider waits for the next step";
    Step();
    EXPECT_EQ(log.Frames("TriggerExit"), std::vector<std::int64_t>{1})
        << "the destroyed ball left at frame end";
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(log.Count("TriggerEnter"), 4);
    EXPECT_EQ(log.messages.back().other, "Added");
}

// The recorder stores a message before it calls react, so the throwing calls are counted too. Both
// messages about Second throw, yet First and Third still get theirs, and the log names the
// component, the handler, the object and the error text.
TEST_F(HandlersChangeTheWorld, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    log.react = [&](const Message& m) {
        if (m.other == "Second") throw std::runtime_error("boom");
    };
    Step();
    EXPECT_EQ(log.Count("TriggerEnter"), 3);
    EXPECT_EQ(log.Count("TriggerStay"), 3);
    EXPECT_TRUE(Log::Contains("Recorder.OnTriggerEnter on \"Volume\": boom"));
}

} // namespace
} // namespace physics_test
