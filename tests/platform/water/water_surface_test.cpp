// The water surface: its waves, the splash of a falling body, ripples across a scene load, and what
// floats on it.
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/water/FloatingObject.h"
#include "platform/water/WaterSurface.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::water {
namespace {

// Runs a small world with one WaterSurface at height -2 and checks its wave heights and slopes,
// the ripples of bodies that enter it, and FloatingObject. Heights and slopes are asked for at a
// chosen place and time; falling bodies and buoys need frames to run, and are compared at the
// engine's time. Ripples sit in the WaterWorld system and not in the water object, which is how
// they outlast a scene load. FloatingTest adds buoys tied to this water.
class WaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            GameObject& object = world.Create("Water");
            object.transform().SetPosition({0, -2, 0});
            water = &object.AddComponent<WaterSurface>();
            water->rippleLifetime = 4;
            auto& volume = object.AddComponent<BoxCollider>();
            volume.isTrigger = true;
            volume.size = {100, 4, 100};
            // Relative to the object at -2, so in the world the box reaches from -6 to -2, its top
            // level with the water.
            volume.center = {0, -2, 0};
        });
    }
    Rigidbody& DropBall(Vec3 from, bool kinematic = false) {
        Rigidbody* body = nullptr;
        world.Build([&] {
            GameObject& ball = world.Create("Ball");
            ball.transform().SetPosition(from);
            ball.AddComponent<SphereCollider>().radius = 0.5f;
            body = &ball.AddComponent<Rigidbody>();
            body->isKinematic = kinematic;
        });
        return *body;
    }
    const RippleSlots& ripples() { return world.engine().System<WaterWorld>().ripples; }
    double now() { return world.engine().time(); }

    testing_support::TestWorld world;
    WaterSurface* water = nullptr;
};

TEST_F(WaterTest, ACrestTravelsAlongItsDirectionAtItsSpeed) {
    water->waves[0] = {{1, 0}, 0.5f, 10, 2};
    // Height a sin(k x - k c t): a crest at x = 2.5 at t = 0 is at x = 2.5 + c t later.
    const struct {
        Vec2 at;
        double t;
        float height;
    } cases[] = {{{2.5f, 0}, 0, 0.5f},    {{2.5f, 7}, 0, 0.5f},   {{7.5f, 0}, 0, -0.5f},
                 {{5, 0}, 1.25, 0.5f},    {{0, 0}, 0, 0},         {{12.5f, -3}, 5, 0.5f},
                 {{2.5f, 0}, 2.5, -0.5f}, {{2.5f, 0}, 5000, 0.5f}};
    // At x = 5 after 1.25 s the wave has moved 2.5, so the height is that of x = 2.5 at the start,
    // the crest. After 2.5 s it has moved 5, half a length, and x = 2.5 lies in a trough.
    for (const auto& c : cases)
        EXPECT_NEAR(water->HeightAt(c.at, c.t), c.height, 1e-4f) << c.at.x << ", " << c.at.y << " at " << c.t;

    water->waves[1] = {{0, -1}, 0.2f, 4, 1}; // a second wave adds its own height
    // Along (0, -1) this point is at 1, a quarter of the length 4, so the second wave is at its
    // crest too.
    EXPECT_NEAR(water->HeightAt({2.5f, -1}, 0), 0.5f + 0.2f, 1e-4f);
}

TEST_F(WaterTest, TheSlopeIsTheGradientOfTheHeight) {
    water->waves[0] = {{1, 0.5f}, 0.4f, 9, 1.5f};
    water->waves[1] = {{-0.2f, 1}, 0.15f, 3.3f, 0.7f};
    water->waves[2] = {{1, -1}, 0.05f, 1.7f, 2.1f};
    // The half-width of a central difference. Much smaller, and float rounding of the heights
    // would swamp the result; much larger, and the curve's bend would show.
    const float h = 1e-3f;
    for (Vec2 at : {Vec2(0, 0), Vec2(3.3f, -7.1f), Vec2(-20, 41)})
        for (double t : {0.0, 2.7, 90.0}) {
            const Vec2 slope = water->SlopeAt(at, t);
            const float dx =
                (water->HeightAt(at + Vec2(h, 0), t) - water->HeightAt(at - Vec2(h, 0), t)) / (2 * h);
            const float dz =
                (water->HeightAt(at + Vec2(0, h), t) - water->HeightAt(at - Vec2(0, h), t)) / (2 * h);
            EXPECT_NEAR(slope.x, dx, 2e-3f) << at.x << ", " << at.y << " at " << t;
            // The y of a slope is the one along world z.
            EXPECT_NEAR(slope.y, dz, 2e-3f) << at.x << ", " << at.y << " at " << t;
        }
}

TEST_F(WaterTest, AFallingBodySplashesWhereItEntersHarderTheFasterItFalls) {
    Rigidbody& fast = DropBall({3, 20, -4});
    Rigidbody& slow = DropBall({-6, -1.2f, 8});
    // Less than the ripple lifetime of 4 s, so a splash made on the way is still live when
    // counted.
    world.RunSeconds(3);
    int live = 0;
    for (int i = 0; i < RippleSlots::kCapacity; ++i) {
        if (!ripples().IsLive(i, now())) continue;
        ++live;
        const Ripple& r = ripples().slot(i);
        // Exact comparison works because the balls fall straight down and keep their x and z.
        if (r.centre == Vec2(3, -4))
            EXPECT_GT(r.strength, 0.9f) << "a fall of 22 m";
        else if (r.centre == Vec2(-6, 8))
            EXPECT_NEAR(r.strength, 0.25f, 0.01f) << "a body that drops in from just above";
        else
            ADD_FAILURE() << "a ripple at " << r.centre.x << ", " << r.centre.y;
    }
    // One ripple for each ball: staying inside the volume must not add more.
    EXPECT_EQ(live, 2);
    EXPECT_LT(fast.position().y, -2) << "it went in";
    EXPECT_LT(slow.position().y, -2);
}

TEST_F(WaterTest, AKinematicBodyMakesNoSplash) {
    // Placed with its centre at the water level, so it overlaps the volume from the beginning.
    DropBall({0, -2, 0}, true);
    world.RunSeconds(0.5);
    EXPECT_EQ(ripples().LiveCount(now()), 0);
}

TEST_F(WaterTest, RipplesSpreadOnInTheNextSceneAfterALoad) {
    // The next scene is empty, so the ripple and lifetime checked below must come from before the
    // load.
    world.engine().RegisterScene("Again", [](Scene&) {});
    world.RunFrames(1);
    Splash({4, 0, 9}, 1);
    SceneManager::LoadScene("Again");
    world.RunFrames(2);
    EXPECT_FALSE(world.engine().Find("Water")) << "the old scene is gone";
    EXPECT_EQ(ripples().LiveCount(now()), 1);
    EXPECT_EQ(ripples().lifetime(), 4) << "as the last water set it";
    Splash({1, 0, 1}, 1);
    EXPECT_EQ(ripples().LiveCount(now()), 1) << "a scene without water takes no splash";
}

class FloatingTest : public WaterTest {
protected:
    FloatingObject& AddBuoy(Vec3 at) {
        FloatingObject* buoy = nullptr;
        world.Build([&] {
            GameObject& object = world.Create("Buoy");
            object.transform().SetPosition(at);
            buoy = &object.AddComponent<FloatingObject>();
            buoy->water = water;
        });
        return *buoy;
    }
};

TEST_F(FloatingTest, ItRidesTheWaveAndLeansWithItsSlope) {
    water->waves[0] = {{1, 0}, 0.5f, 12, 3};
    FloatingObject& buoy = AddBuoy({2, 0, 5});
    buoy.draft = 0.3f;
    for (int i = 0; i < 40; ++i) {
        world.RunFrames(7);
        const Vec3 p = buoy.transform().position();
        ASSERT_EQ(Vec2(p.x, p.z), Vec2(2, 5)) << "no drift asked for";
        // The level of -2, plus the wave, less the draft of 0.3 by which the buoy sits lower.
        EXPECT_NEAR(p.y, -2 + water->HeightAt({2, 5}, now()) - 0.3f, 1e-4f);
        const Vec2 slope = water->SlopeAt({2, 5}, now());
        const Vec3 up = buoy.transform().up();
        // (-slope.x, 1, -slope.y) is the normal of the surface, so the buoy's up must match it.
        EXPECT_NEAR(up.x, glm::normalize(Vec3(-slope.x, 1, -slope.y)).x, 1e-4f);
        EXPECT_NEAR(up.y, glm::normalize(Vec3(-slope.x, 1, -slope.y)).y, 1e-4f);
    }
    // With both at 0 the wave no longer counts: the buoy stays upright at -2 - 0.3 = -2.3.
    buoy.bob = 0;
    buoy.lean = 0;
    world.RunFrames(1);
    EXPECT_NEAR(buoy.transform().position().y, -2.3f, 1e-5f);
    EXPECT_NEAR(buoy.transform().up().y, 1, 1e-6f);
}

TEST_F(FloatingTest, ItDriftsRoundWhereItWasPut) {
    FloatingObject& buoy = AddBuoy({10, 0, 20});
    buoy.driftRadius = 2;
    buoy.driftPeriod = 8;
    buoy.driftPhase = 90;
    buoy.spin = 45;
    world.SetFrameTime(0.1); // the longest game-time step of a frame
    // At time t it is (90 + 360 t / 8) degrees round and 45 t degrees turned.
    const struct {
        int frames;
        Vec2 at;
        float heading;
    } cases[] = {{20, {8, 20}, 90}, {20, {10, 18}, 180}, {30, {11.4142f, 21.4142f}, 315}};
    // Frames add up, so the checks fall at 2, 4 and 7 s. At 7 s it is 90 + 315 = 405, or 45
    // degrees round: x is 10 + 2 cos 45 = 11.4142, and it has turned 45 * 7 = 315.
    for (const auto& c : cases) {
        world.RunFrames(c.frames);
        const Vec3 p = buoy.transform().position();
        EXPECT_NEAR(p.x, c.at.x, 1e-3f) << "after " << now() << " s";
        EXPECT_NEAR(p.z, c.at.y, 1e-3f) << "after " << now() << " s";
        EXPECT_NEAR(buoy.transform().eulerAngles().y, c.heading, 1e-2f) << "after " << now() << " s";
    }
}

TEST_F(FloatingTest, AWaterThatFollowsTheBallKeepsItsFloatingThingsAroundIt) {
    Transform* ball = nullptr;
    world.Build([&] { ball = &world.Create("Ball").transform(); });
    water->follow = ball;
    water->ahead = 30;
    FloatingObject& buoy = AddBuoy({-9, 0, 10});
    buoy.repeat = 100;
    const struct {
        float ballZ;
        float buoyZ; // from 25 behind the ball to 75 ahead of it, wherever the water's middle is
    } cases[] = {{0, 10}, {35, 10}, {36, 110}, {300, 310}, {450, 510}};
    // The buoy moves by whole repeats of 100. With the ball at 35 the stretch is 10 to 110 and z =
    // 10 still fits; at 36 it is 11 to 111, so the buoy goes to 110. At 450, the stretch from 425
    // to 525 holds 510.
    for (const auto& c : cases) {
        ball->SetPosition({2, 0.5f, c.ballZ});
        world.RunFrames(1);
        EXPECT_EQ(water->transform().position(), Vec3(2, -2, c.ballZ + 30)) << "the water keeps its level";
        EXPECT_NEAR(buoy.transform().position().z, c.buoyZ, 1e-3f) << "ball at " << c.ballZ;
        // The repeat shifts z alone; x stays as placed although the water has moved to 2.
        EXPECT_NEAR(buoy.transform().position().x, -9, 1e-3f);
    }
}

TEST_F(FloatingTest, FloatingFramesAllocateNothing) {
    water->waves[0] = {{1, 0}, 0.5f, 12, 3};
    for (int i = 0; i < 20; ++i)
        AddBuoy({float(i), 0, float(2 * i)}).driftRadius = 1;
    // Lets the first frames do their one-time work before counting starts.
    world.RunFrames(5);
    testing_support::CountAllocations allocations;
    world.RunFrames(300);
    EXPECT_EQ(allocations.count(), 0);
}

} // namespace
} // namespace platform::water
