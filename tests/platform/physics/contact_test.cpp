// Contacts between bodies: balls meeting balls, kinematic bodies pushing, static colliders holding.
#include "tests/platform/physics/PhysicsScene.h"

namespace physics_test {
namespace {

// One meeting of two balls. A zero x in offsetB makes it head-on and a nonzero x makes it
// glancing, and the test picks its final check from that alone.
struct MeetingCase {
    const char* name;
    float massA, massB;
    Vec3 velocityA, velocityB;
    Vec3 offsetB; // where B starts relative to A
};

class BallsMeeting : public PhysicsScene, public ::testing::WithParamInterface<MeetingCase> {};

// All the balls keep the default radius 0.5, so they touch at centre distance 1. The run of 60
// steps lasts 1.2 seconds, long enough for the slowest case: Glancing touches when the z distance
// has shrunk from 3 to 0.8, which at speed 2 takes 1.1 seconds, or 55 steps. A new case must also
// meet within that time.
TEST_P(BallsMeeting, PartWithMomentumKeptAndNoBounce) {
    const MeetingCase& c = GetParam();
    GameObject& a =
        Ball("A", {.position = {0, 5, 0}, .velocity = c.velocityA, .mass = c.massA, .useGravity = false});
    GameObject& b = Ball("B", {.position = Vec3(0, 5, 0) + c.offsetB,
                               .velocity = c.velocityB,
                               .mass = c.massB,
                               .useGravity = false});
    Body(a).angularDrag = Body(b).angularDrag = 0;
    Recorder& recorder = Record(a);
    const Vec3 momentum = c.massA * c.velocityA + c.massB * c.velocityB;
    for (int i = 0; i < 60; ++i) {
        Step();
        const Vec3 d = b.transform().position() - a.transform().position();
        // Checked after each step, so an overlap that a later step would clear still fails.
        ASSERT_GT(glm::length(d), 1.0f - 1e-3f) << "overlap left after step " << i;
    }
    ASSERT_EQ(recorder.Count("CollisionEnter"), 1) << "they met once";
    const Vec3 after = c.massA * Body(a).velocity + c.massB * Body(b).velocity;
    // The tolerance scales with the momentum, so heavy and light cases are held to the same
    // relative accuracy.
    EXPECT_NEAR(glm::length(after - momentum), 0, 1e-4f * glm::length(momentum));
    // Restitution 0: no bounce, so a head-on pair moves on as one; a glancing pair slides apart.
    const Vec3 n = glm::normalize(b.transform().position() - a.transform().position());
    // Speed at which B moves away from A along the line of centres; negative would mean they still
    // approach. In the glancing case the sideways motion left after contact turns that line, so
    // the value grows above zero.
    const float parting = glm::dot(Body(b).velocity - Body(a).velocity, n);
    if (c.offsetB.x == 0)
        EXPECT_NEAR(parting, 0, 1e-3f);
    else
        EXPECT_GT(parting, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BallsMeeting,
    ::testing::Values(MeetingCase{"HeadOnEqual", 1, 1, {0, 0, 2}, {0, 0, 0}, {0, 0, 3}},
                      MeetingCase{"HeadOnHeavyHitsLight", 5, 1, {0, 0, 2}, {0, 0, -1}, {0, 0, 3}},
                      MeetingCase{"LightHitsHeavy", 0.5f, 4, {0, 0, 3}, {0, 0, 0}, {0, 0, 2}},
                      MeetingCase{"Glancing", 1, 1, {0, 0, 2}, {0, 0, 0}, {0.6f, 0, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// The balls start in exact contact: the track's top is at 0.5 and the centres are at height 1, one
// diameter apart. No Exit in 50 steps means that neither contact flickers while rolling.
TEST_F(PhysicsScene, BallsRollingTogetherOnATrackStayTouchingWithoutPushingApart) {
    Box("Track", {0, 0, 0}, {6, 1, 40});
    GameObject& left = Ball("Left", {.position = {-0.5f, 1, 0}, .velocity = {0, 0, 2}});
    GameObject& right = Ball("Right", {.position = {0.5f, 1, 0}, .velocity = {0, 0, 2}});
    Recorder& recorder = Record(left);
    Step(50);
    EXPECT_EQ(recorder.Count("CollisionEnter"), 2) << "the track and the other ball";
    EXPECT_EQ(recorder.Count("CollisionExit"), 0);
    EXPECT_NEAR(right.transform().position().x - left.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(left.transform().position().z, right.transform().position().z, 1e-5f);
    EXPECT_NEAR(left.transform().position().y, 1, 1e-4f);
}

struct PusherCase {
    const char* name;
    bool box; // the pusher's shape: a box (supported on kinematic bodies) or a sphere
};

class KinematicPusher : public PhysicsScene, public ::testing::WithParamInterface<PusherCase> {};

// Moves its kinematic body forward by physics moves at a steady speed.
class Drive final : public Behaviour<Drive> {
public:
    float speed = 3;
    // Each step starts from the body's current position, so the moves add up: 3 * 0.02 = 0.06 per
    // step, or 6 units in 100 steps.
    void FixedUpdate() override {
        Rigidbody& body = *GetComponent<Rigidbody>();
        body.MovePosition(body.position() + Vec3(0, 0, speed * Time::deltaTime()));
    }
};

TEST_P(KinematicPusher, PushesADynamicBallAheadAndIsNeverMovedBack) {
    GameObject* pusher = nullptr;
    world.Build([&] {
        pusher = &world.Create("Pusher");
        pusher->transform().SetPosition({0, 5, 0});
        pusher->AddComponent<Rigidbody>().isKinematic = true;
        if (GetParam().box)
            pusher->AddComponent<BoxCollider>().size = {2, 2, 1};
        else
            pusher->AddComponent<SphereCollider>().radius = 0.5f;
        pusher->AddComponent<Drive>();
    });
    // The gap to the pusher's front is 1 unit for both shapes, closed in about 17 steps; the rest
    // of the run shows the ball being carried.
    GameObject& ball = Ball("Ball", {.position = {0, 5, 2}, .useGravity = false});
    Step(100);
    const float pusherZ = pusher->transform().position().z;
    EXPECT_NEAR(pusherZ, 3 * 100 * kStep, 1e-3f) << "the pusher went exactly where it was moved";
    EXPECT_EQ(pusher->transform().position().x, 0);
    const float gap = GetParam().box ? 0.5f + 0.5f : 1.0f;
    // The tolerance of 0.1 is a little wider than the 0.06 the pusher moves in one step.
    EXPECT_NEAR(ball.transform().position().z - pusherZ, gap, 0.1f) << "the ball is just ahead of the pusher";
    EXPECT_NEAR(Body(ball).velocity.z, 3, 0.05f) << "and moves with it";
}

INSTANTIATE_TEST_SUITE_P(Shapes, KinematicPusher,
                         ::testing::Values(PusherCase{"Sphere", false}, PusherCase{"Box", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ball has 2 units to go before the spheres touch, which takes 25 steps at speed 4. The
// remaining steps check that it stays there at rest instead of creeping in or bouncing back.
TEST_F(PhysicsScene, StaticSphereStopsABallAndStaysPut) {
    GameObject* post = nullptr;
    world.Build([&] {
        post = &world.Create("Post");
        post->transform().SetPosition({0, 5, 3});
        post->AddComponent<SphereCollider>();
    });
    GameObject& ball = Ball("Ball", {.position = {0, 5, 0}, .velocity = {0, 0, 4}, .useGravity = false});
    Step(60);
    EXPECT_EQ(post->transform().position(), Vec3(0, 5, 3));
    EXPECT_NEAR(ball.transform().position().z, 2, 1e-3f);
    EXPECT_NEAR(Body(ball).velocity.z, 0, 1e-3f);
}

} // namespace
} // namespace physics_test
