/*
 * Flies a camera along three way points and compares its position, rotation and current leg with
 * the expected ones after counted frames. Enabling the component starts a run, so each test builds
 * the scene with it disabled and switches it on when ready. With a Duration of 1 a leg takes 60
 * frames, so 30 frames land halfway along one. The field num is the index of the point being flown
 * to, and it stays at the last index once the flight is over.
 */
#include "game/level/CamLerpWithTween.h"
#include "tests/support/Geometry.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace platform;
using game::CamLerpWithTween;
using testing_support::AngleBetween;
using testing_support::ExpectNear;
using testing_support::TestWorld;

namespace {

struct Flight {
    CamLerpWithTween* lerp = nullptr;
    std::vector<Transform*> points;
};

// The points are children of the Parent handed to the component, created in flight order. Each has
// its own yaw, so a rotation check also tells which point was reached.
Flight BuildFlight(TestWorld& world) {
    Flight f;
    world.Build([&] {
        GameObject& parent = world.Create("EndCamLerpPoints");
        const Vec3 positions[] = {{0, 4, 10}, {6, 4, 10}, {6, 10, 4}};
        const float yaws[] = {0, 40, 90};
        for (int i = 0; i < 3; ++i) {
            GameObject& p = world.Create("Point" + std::to_string(i), &parent.transform());
            p.transform().SetPosition(positions[i]);
            p.transform().SetRotation(Euler(10, yaws[i], 0));
            f.points.push_back(&p.transform());
        }
        f.lerp = &world.Create("Main Camera").AddComponent<CamLerpWithTween>();
        f.lerp->SetEnabled(false);
        f.lerp->Parent = parent.transform();
        f.lerp->Duration = 1;
    });
    return f;
}

// Three way points: three linear legs of Duration each, on unscaled time, ending at the third point.
TEST(CamLerpWithTween, FliesEveryLegOnUnscaledTimeAndStaysAtTheLastPoint) {
    TestWorld world;
    Flight f = BuildFlight(world);
    Transform& cam = f.lerp->transform();
    world.engine().SetTimeScale(0); // a paused game does not stop the flight
    f.lerp->SetEnabled(true);
    EXPECT_EQ(f.lerp->num, 0);

    world.RunFrames(30);
    ExpectNear(cam.position(), Vec3(0, 4, 10) * 0.5f, 1e-2f); // half of the first leg from the origin
    world.RunFrames(30);
    ExpectNear(cam.position(), f.points[0]->position());
    EXPECT_LT(AngleBetween(cam.rotation(), f.points[0]->rotation()), 0.05f);
    world.RunFrames(30);
    ExpectNear(cam.position(), {3, 4, 10}, 1e-2f);
    EXPECT_EQ(f.lerp->num, 1);
    world.RunFrames(30);
    ExpectNear(cam.position(), f.points[1]->position());
    world.RunFrames(60);
    ExpectNear(cam.position(), f.points[2]->position());
    EXPECT_LT(AngleBetween(cam.rotation(), f.points[2]->rotation()), 0.05f);
    EXPECT_EQ(f.lerp->num, 2);
    // A further leg and a half of time: the flight must neither loop nor count past the last
    // index.
    world.RunFrames(90);
    ExpectNear(cam.position(), f.points[2]->position());
    EXPECT_EQ(f.lerp->num, 2);
    EXPECT_TRUE(Log::Errors().empty());
}

TEST(CamLerpWithTween, EnablingAgainFliesOneCleanRunFromTheFirstPoint) {
    TestWorld world;
    Flight f = BuildFlight(world);
    f.lerp->SetEnabled(true);
    world.RunFrames(90); // halfway through the second leg
    f.lerp->SetEnabled(false);
    // Had the second leg gone on while disabled, these 30 frames would have brought the camera to
    // the second point, (6, 4, 10).
    world.RunFrames(30);
    const Vec3 stopped = f.lerp->transform().position();
    ExpectNear(stopped, {3, 4, 10}, 1e-2f);

    f.lerp->SetEnabled(true);
    EXPECT_EQ(f.lerp->num, 0);
    // The new first leg starts from where the camera stopped, not from the origin, and still takes
    // 60 frames.
    world.RunFrames(60);
    ExpectNear(f.lerp->transform().position(), f.points[0]->position());
    world.RunFrames(120);
    ExpectNear(f.lerp->transform().position(), f.points[2]->position());
    EXPECT_EQ(f.lerp->num, 2);
}

} // namespace
