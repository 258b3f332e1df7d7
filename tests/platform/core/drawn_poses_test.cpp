// Where moving things are drawn between fixed steps: a body between its last two step poses, what hangs
// under it with it, a body moved outside the steps where it is, a follower displaced as its leader, and
// what a placer places.
#include "platform/core/DrawnPoses.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace platform;

// Moves its object one metre along z in every fixed step.
class StepMover final : public Behaviour<StepMover> {
public:
    void FixedUpdate() override { transform().Translate({0, 0, 1}); }
};

struct Rig {
    Engine engine;
    DrawnPoses& drawn = engine.System<DrawnPoses>();
    GameObject& body = engine.CreateObject("Body");
    GameObject& child = engine.CreateObject("Label", &body.transform());
    Rig() {
        drawn.Enable();
        body.AddComponent<StepMover>();
        child.transform().SetLocalPosition({0, 1, 0});
        drawn.Track(body.transform());
    }
};

TEST(DrawnPoses, ABodyIsDrawnBetweenItsLastTwoStepsAsFarAsTheFrameHasComeAndItsChildWithIt) {
    Rig s;
    // Frames of 1/60 s against steps of 0.02 s: each frame's game time lies at its own point between steps.
    for (int frame = 1; frame <= 12; ++frame) {
        s.engine.Tick(1.0 / 60);
        s.drawn.Refresh();
        const double steps = std::floor(s.engine.time() / 0.02 + 1e-9);
        if (steps < 1) continue; // nothing to draw between before the first step
        const float blend = s.drawn.blend();
        EXPECT_NEAR(blend, s.engine.time() / 0.02 - steps, 1e-4) << "frame " << frame;
        // One step behind the simulation, moving on by the frame's time at a metre per step.
        const float expected = float(steps) - 1 + blend;
        EXPECT_NEAR(s.drawn.Position(s.body.transform()).z, expected, 1e-4) << "frame " << frame;
        EXPECT_NEAR(s.drawn.Position(s.child.transform()).z, expected, 1e-4) << "frame " << frame;
        EXPECT_NEAR(s.drawn.Position(s.child.transform()).y, 1, 1e-5);
        EXPECT_EQ(s.body.transform().position().z, float(steps)) << "the simulation is untouched";
    }
}

TEST(DrawnPoses, ABodyMovedSinceItsLastStepIsDrawnWhereItIs) {
    Rig s;
    s.engine.Tick(0.05);
    s.body.transform().SetPosition({3, 0, 40}); // a teleport between steps
    s.drawn.Refresh();
    EXPECT_EQ(s.drawn.Position(s.body.transform()), Vec3(3, 0, 40));
    EXPECT_EQ(s.drawn.Correction(s.child.transform()), nullptr);
    // The next step moves on from there, not from where the body was before the teleport.
    s.engine.Tick(0.02);
    s.drawn.Refresh();
    const float z = s.drawn.Position(s.body.transform()).z;
    EXPECT_GE(z, 40);
    EXPECT_LE(z, 41);
}

TEST(DrawnPoses, AFollowerIsDrawnDisplacedAsItsLeaderAlongTheAxesItFollows) {
    Rig s;
    GameObject& target = s.engine.CreateObject("CameraTarget");
    s.engine.Tick(0.03);
    target.transform().SetPosition(s.body.transform().position() + Vec3(0, 2, -5));
    s.drawn.Follow(target.transform(), s.body.transform(), {0, 1, 1});
    s.drawn.Refresh();
    const Vec3 shift = s.drawn.Position(s.body.transform()) - s.body.transform().position();
    ASSERT_LT(shift.z, -0.1f) << "the body is drawn behind its latest step";
    EXPECT_EQ(s.drawn.Position(target.transform()), target.transform().position() + shift * Vec3(0, 1, 1));
    s.drawn.Unfollow(target.transform());
    s.drawn.Refresh();
    EXPECT_EQ(s.drawn.Position(target.transform()), target.transform().position());
}

// A leader that something else moves after its follower was placed (a tween, later in the frame): the
// follower is drawn moved with it, so a camera on the follower keeps pace instead of lagging a frame
// each time a fixed step falls between.
TEST(DrawnPoses, AFollowerKeepsUpWithALeaderMovedAfterItWasPlaced) {
    Rig s;
    GameObject& target = s.engine.CreateObject("CameraTarget");
    s.engine.Tick(0.03);
    target.transform().SetPosition(s.body.transform().position() + Vec3(0, 2, -5));
    const Vec3 placedFrom = s.body.transform().position();
    s.drawn.Follow(target.transform(), s.body.transform(), {0, 1, 1});
    s.body.transform().SetPosition(placedFrom + Vec3(0.3f, 0, 0.5f));
    s.drawn.Refresh();
    const Vec3 shift = s.drawn.Position(s.body.transform()) - placedFrom;
    ASSERT_GT(shift.z, 0.3f) << "the body is drawn moved on";
    const Vec3 drawn = s.drawn.Position(target.transform()),
               expected = target.transform().position() + shift * Vec3(0, 1, 1);
    EXPECT_NEAR(drawn.y, expected.y, 1e-5f);
    EXPECT_NEAR(drawn.z, expected.z, 1e-5f);
    EXPECT_EQ(drawn.x, target.transform().position().x);
}

// A body that the steps moved and a tween then takes over from where they left it (the ball's last
// metres to a finale) was drawn up to a step behind: it moves on without a jump, the lag fading out over
// a few frames; a teleport lands at once.
TEST(DrawnPoses, ABodyTakenOverByATweenMovesOnWithoutAJump) {
    Rig s;
    // Frames until one that has just stepped: drawn most of a step behind.
    float behind = 0;
    for (int frame = 0; frame < 30 && behind < 0.4f; ++frame) {
        s.engine.Tick(1.0 / 60);
        s.drawn.Refresh();
        behind = s.body.transform().position().z - s.drawn.Position(s.body.transform()).z;
    }
    float was = s.drawn.Position(s.body.transform()).z;
    ASSERT_GE(behind, 0.4f) << "drawn well behind its latest step";
    s.body.GetComponent<StepMover>()->SetEnabled(false);
    // Steps of 1 m each 0.02 s are 50 m/s: the tween goes on at that speed, a metre per step.
    const float perFrame = 50.0f / 60;
    for (int frame = 0; frame < 60; ++frame) {
        s.engine.Tick(1.0 / 60);
        s.body.transform().Translate({0, 0, perFrame}); // a tween runs after the frame's steps
        s.drawn.Refresh();
        const float z = s.drawn.Position(s.body.transform()).z;
        EXPECT_LT(z - was, perFrame + 0.5f * behind) << "no jump in frame " << frame;
        EXPECT_GT(z - was, 0) << "moving on in frame " << frame;
        was = z;
    }
    EXPECT_NEAR(s.drawn.Position(s.body.transform()).z, s.body.transform().position().z, 1e-3f)
        << "drawn where it is once the lag has faded";

    s.body.transform().SetPosition({3, 0, 400});
    s.engine.Tick(1.0 / 60);
    s.drawn.Refresh();
    EXPECT_EQ(s.drawn.Position(s.body.transform()), Vec3(3, 0, 400));
}

// Places its trailer a metre behind where the body is drawn, each refresh, once the body is worked out.
class Trail final : public DrawnPlacer {
public:
    Trail(Transform& body, Transform& trailer) : body_(body), trailer_(trailer) {}
    void PlaceDrawn(DrawnPoses& drawn) override {
        ++calls;
        drawn.Place(trailer_, drawn.Position(body_) - Vec3(0, 0, 1), Quat(glm::radians(Vec3(0, 90, 0))));
    }
    int calls = 0;

private:
    Transform& body_;
    Transform& trailer_;
};

TEST(DrawnPoses, APlacedTransformIsDrawnWhereItsPlacerPutsItAndGoesWhenItDoes) {
    Rig s;
    GameObject& trailer = s.engine.CreateObject("Trailer");
    GameObject& label = s.engine.CreateObject("Label", &trailer.transform());
    label.transform().SetLocalPosition({0, 0, 2});
    Trail trail(s.body.transform(), trailer.transform());
    s.drawn.AddPlacer(trail);
    s.engine.Tick(0.03);
    s.drawn.Refresh();
    EXPECT_EQ(trail.calls, 1);
    const Vec3 at = s.drawn.Position(s.body.transform()) - Vec3(0, 0, 1);
    ASSERT_LT(at.z, s.body.transform().position().z - 1.1f) << "placed from the body as drawn";
    EXPECT_EQ(s.drawn.Position(trailer.transform()), at);
    // What hangs under it goes with it, turned as it is.
    const Vec3 labelAt = s.drawn.Position(label.transform());
    EXPECT_NEAR(labelAt.x, at.x + 2, 1e-4);
    EXPECT_NEAR(labelAt.z, at.z, 1e-4);
    ASSERT_NE(s.drawn.Correction(label.transform()), nullptr);

    // A removed placer is asked no more, and what it placed is drawn where it is.
    s.drawn.RemovePlacer(trail);
    s.drawn.Refresh();
    EXPECT_EQ(trail.calls, 1);
    EXPECT_EQ(s.drawn.Position(trailer.transform()), trailer.transform().position());

    // A placed transform that is gone leaves nothing behind.
    s.drawn.AddPlacer(trail);
    s.drawn.Refresh();
    const std::size_t kept = s.drawn.tracked();
    s.drawn.RemovePlacer(trail);
    s.engine.Destroy(trailer);
    s.engine.Tick(1.0 / 60);
    s.drawn.Refresh();
    EXPECT_EQ(s.drawn.tracked(), kept - 1);
}

TEST(DrawnPoses, NothingIsKeptUntilADrawerEnablesIt) {
    Engine engine;
    DrawnPoses& drawn = engine.System<DrawnPoses>();
    GameObject& body = engine.CreateObject("Body");
    body.AddComponent<StepMover>();
    drawn.Track(body.transform());
    engine.Tick(0.05);
    drawn.Refresh();
    EXPECT_EQ(drawn.Position(body.transform()), body.transform().position());
}

} // namespace
