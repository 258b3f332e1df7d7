// Balls on a box track: resting, rolling, leaving the edge; world shapes from transforms.
#include "tests/platform/physics/PhysicsScene.h"

#include <cmath>

namespace physics_test {
namespace {

constexpr float kTop = 0.5f; // top face of the standard track
// Centre height of a resting ball: its radius 0.5 above the top face, so 0.5 + 0.5 = 1.
constexpr float kRestY = kTop + 0.5f;

// The track exists before a test body starts, since its initialiser runs as the fixture is
// constructed, anew for each test. Centred at y = 0 and 1 m thick, it has its top face at 0.5,
// which kTop relies on.
class Track : public PhysicsScene {
protected:
    // 4 m wide, 1 m thick, from z = -5 to z = 25.
    GameObject& track = Box("Track", {0, 0, 10}, {4, 1, 30});
};

TEST_F(Track, BallRestingOnItStaysAtRestHeight) {
    GameObject& ball = Ball("Ball", {.position = {0, kRestY, 0}});
    float worst = 0;
    for (int i = 0; i < 300; ++i) {
        Step();
        // The worst deviation of the whole run is kept, so a hop that has died down by the last
        // step still fails.
        worst = std::max(worst, std::abs(ball.transform().position().y - kRestY));
    }
    EXPECT_LT(worst, 1e-5f);
    EXPECT_LT(glm::length(Body(ball).velocity), 1e-4f);
    EXPECT_LT(glm::length(Body(ball).angularVelocity), 1e-4f);
    EXPECT_FLOAT_EQ(ball.transform().position().z, 0);
}

TEST_F(Track, DroppedBallSettlesAndDoesNotSink) {
    GameObject& ball = Ball("Ball", {.position = {0.5f, kRestY + 2, 0}});
    Step(100);
    EXPECT_NEAR(ball.transform().position().y, kRestY, 1e-4f);
    // From 2 m up the ball lands after about 0.64 s, or 32 steps of 0.02 s, so both checks come
    // after landing. The second, 5 s later, catches a slow sinking that the first could miss.
    Step(250);
    EXPECT_NEAR(ball.transform().position().y, kRestY, 1e-4f);
    EXPECT_NEAR(Body(ball).velocity.y, 0, 1e-4f);
}

struct Launch {
    const char* name;
    std::function<void(Rigidbody&)> push;
};

class LaunchedBall : public Track, public ::testing::WithParamInterface<Launch> {};

TEST_P(LaunchedBall, RollsForwardOnTheTrack) {
    GameObject& ball = Ball("Ball", {.position = {0, kRestY, 0}});
    Rigidbody& body = Body(ball);
    GetParam().push(body);
    Step(50);
    // Friction has turned sliding into rolling: the contact point is at rest on the track.
    const float speed = body.velocity.z;
    // A ball at rest would also satisfy the rolling equation below, as 0 = 0, so it must be
    // moving. A slide at 3 m/s ends as rolling at about 5/7 of that, 2.1 m/s.
    EXPECT_GT(speed, 1.0f);
    // Rolling without slipping means speed = angular speed * radius 0.5; a positive spin about x
    // carries the top towards +z.
    EXPECT_NEAR(body.angularVelocity.x * 0.5f, speed, 1e-3f);
    EXPECT_NEAR(body.angularVelocity.y, 0, 1e-4f);
    EXPECT_NEAR(ball.transform().position().y, kRestY, 1e-4f);

    // The rotation of the transform turns by the rolled distance over the radius.
    const Vec3 from = ball.transform().position();
    const Quat before = ball.transform().rotation();
    Step(10);
    const float distance = ball.transform().position().z - from.z;
    const Quat turn = ball.transform().rotation() * glm::inverse(before);
    // The angle of a unit quaternion is 2 * acos(w). The absolute value is needed because q and -q
    // are the same rotation, and min keeps a w rounded above 1 from giving NaN. At about 2.1 m/s
    // ten steps cover some 0.43 m, a turn of 0.86 rad, well under the half turn beyond which this
    // angle would read too small.
    EXPECT_NEAR(2 * std::acos(std::min(1.0f, std::abs(turn.w))), distance / 0.5f, 1e-3f);
    EXPECT_GT((turn * Vec3(0, 1, 0)).z, 0) << "the top of the ball turns forward";
}

INSTANTIATE_TEST_SUITE_P(Launches, LaunchedBall,
                         ::testing::Values(Launch{"Velocity",
                                                  [](Rigidbody& b) {
                                                      b.velocity = {0, 0, 3};
                                                  }},
                                           Launch{"Impulse",
                                                  [](Rigidbody& b) {
                                                      b.AddForce({0, 0, 3}, ForceMode::Impulse);
                                                  }},
                                           Launch{"Force",
                                                  [](Rigidbody& b) {
                                                      // Over one step of 0.02 s this gives 150 * 0.02 = 3,
                                                      // the same momentum as the impulse above.
                                                      b.AddForce({0, 0, 150});
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Track, BallRollsOffTheEndAndFalls) {
    GameObject& ball = Ball("Ball", {.position = {0, kRestY, 22}, .velocity = {0, 0, 4}});
    // In 0.4 s a ball at 4 m/s gets no farther than 22 + 1.6 = 23.6, short of the end at 25.
    Step(20);
    EXPECT_NEAR(ball.transform().position().y, kRestY, 1e-4f) << "still on the track";
    Step(130);
    EXPECT_GT(ball.transform().position().z, 25.5f);
    EXPECT_LT(ball.transform().position().y, -2.0f);
    EXPECT_LT(Body(ball).velocity.y, -5.0f);
}

TEST_F(Track, BallOnASlopeRollsDownAtFiveSeventhsOfTheSlide) {
    // A second track tilted by 10 degrees about x, so that it descends towards +z.
    const float angle = glm::radians(10.0f);
    GameObject& slope = Box("Slope", {20, 0, 0}, {4, 1, 30}, false, Euler(10, 0, 0));
    const Vec3 up = slope.transform().up();
    // Half the slope's thickness plus the radius, measured along its normal, so the ball starts
    // out touching the surface.
    GameObject& ball = Ball("Ball", {.position = slope.transform().position() + up * (kTop + 0.5f)});
    // Angular drag would slow the spin, and through friction the ball, below the ideal value
    // checked here.
    Body(ball).angularDrag = 0;
    Step(50);
    const float along = glm::dot(Body(ball).velocity, slope.transform().forward());
    // A solid ball's inertia of 2/5 m r² leaves 1 / (1 + 2/5) = 5/7 of the sliding acceleration.
    // After 50 steps, one second, that is 5/7 * 9.81 * sin 10° = 1.22 m/s.
    EXPECT_NEAR(along, 5.0f / 7.0f * 9.81f * std::sin(angle) * 1.0f, 0.02f);
    EXPECT_NEAR(glm::dot(Body(ball).velocity, up), 0, 1e-3f);
}

struct ShapeCase {
    const char* name;
    std::function<void(PhysicsScene&, testing_support::TestWorld&)> build; // makes the floor under x = z = 0
    Vec3 ballScale;
    // Height of the ball's centre at rest: the top of the built floor plus the scaled radius.
    float restY;
};

class WorldShape : public PhysicsScene, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(WorldShape, BallComesToRestOnTheTransformedShape) {
    GetParam().build(*this, world);
    GameObject& ball = Ball("Ball", {.position = {0, GetParam().restY + 0.3f, 0}});
    ball.transform().SetLocalScale(GetParam().ballScale);
    Step(150);
    EXPECT_NEAR(ball.transform().position().y, GetParam().restY, 1e-3f);
    EXPECT_NEAR(ball.transform().position().x, 0, 1e-3f);
}

// Some cases scale or turn the returned object after Build has ended, so the collider's world
// shape has to follow the transform as it stands when stepping begins.
GameObject& Floor(testing_support::TestWorld& world, Transform* parent, Vec3 size, Vec3 center = {0, 0, 0}) {
    GameObject* floor = nullptr;
    world.Build([&] {
        floor = &world.Create("Floor", parent);
        auto& box = floor->AddComponent<BoxCollider>();
        box.size = size;
        box.center = center;
    });
    return *floor;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WorldShape,
    ::testing::Values(ShapeCase{"PlainBox",
                                [](PhysicsScene&, auto& w) {
                                    Floor(w, nullptr, {4, 1, 4});
                                },
                                {1, 1, 1},
                                1.0f},
                      ShapeCase{"ScaledBox",
                                [](PhysicsScene&, auto& w) {
                                    // Half height 0.5 * 2 = 1 plus the radius 0.5 gives 1.5.
                                    Floor(w, nullptr, {4, 1, 4}).transform().SetLocalScale({1, 2, 1});
                                },
                                {1, 1, 1},
                                1.5f},
                      ShapeCase{"RotatedBox",
                                [](PhysicsScene&, auto& w) {
                                    // The quarter turn stands the 1 m side upright, so the top is
                                    // at 0.5; unturned it would be at 2.
                                    Floor(w, nullptr, {1, 4, 4}).transform().SetRotation(Euler(0, 0, 90));
                                },
                                {1, 1, 1},
                                1.0f},
                      ShapeCase{"BoxUnderScaledParent",
                                [](PhysicsScene&, auto& w) {
                                    GameObject& parent = w.Create("Parent");
                                    parent.transform().SetLocalScale({1, 3, 1});
                                    // The parent's scale makes the floor's half height 1.5, and
                                    // from a centre at y = -1 the top comes to 0.5.
                                    parent.transform().SetPosition({0, -1, 0});
                                    Floor(w, &parent.transform(), {4, 1, 4});
                                },
                                {1, 1, 1},
                                1.0f},
                      ShapeCase{"BoxWithCenter",
                                [](PhysicsScene&, auto& w) {
                                    Floor(w, nullptr, {4, 1, 4}, {0, 1, 0});
                                },
                                {1, 1, 1},
                                2.0f},
                      ShapeCase{"BallScaledByLargestAxis",
                                [](PhysicsScene&, auto& w) {
                                    // The ball's scale counts by its largest magnitude, sign
                                    // ignored: radius 0.5 * 3 = 1.5 on a top at 0.5.
                                    Floor(w, nullptr, {4, 1, 4});
                                },
                                {1, -3, 2},
                                2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace physics_test
