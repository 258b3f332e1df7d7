/*
 * Checks how a camera turns screen pixels and a depth into world points and back, how its vertical
 * angle follows the shape of the screen, and which camera counts as the main one. Each test
 * creates its objects inside TestWorld::Build, keeps a pointer to the camera and queries it once
 * Build has returned. Screen points start at the bottom left, with y upwards, and their third
 * value is the depth along the view.
 */
#include "platform/camera/Camera.h"
#include "tests/support/Geometry.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using testing_support::ExpectNear;
using testing_support::TestWorld;

namespace {

// Half extents of the default view (60 degree vertical field, 1080 x 1920) at a depth of 10.
const float kHalfHeight = 10 * std::tan(30.0f * 3.14159265f / 180.0f); // 5.7735
// The field of view is vertical, so the width follows from the height by the aspect ratio, 1080 /
// 1920 = 0.5625.
const float kHalfWidth = kHalfHeight * 1080.0f / 1920.0f;              // 3.2476

// The name becomes part of the test's name, where googletest takes only letters, digits and
// underscores; expected holds for a camera at (1, 2, 3).
struct ScreenCase {
    const char* name;
    Vec2 screen;
    Vec3 expected;
};

class ScreenToWorld : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenToWorld, UnrotatedCameraAtDepthTen) {
    TestWorld world;
    Camera* camera = nullptr;
    world.Build([&] {
        auto& o = world.Create("Camera");
        // Away from the origin, so that the position must be added: a depth of 10 from z = 3 gives
        // z = 13.
        o.transform().SetPosition({1, 2, 3});
        camera = &o.AddComponent<Camera>();
    });
    const ScreenCase& c = GetParam();
    ExpectNear(camera->ScreenToWorldPoint(c.screen.x, c.screen.y, 10), c.expected);
}

// The corners fix the sign of each axis. Pixel 810 is halfway from the centre, 540, to the edge,
// 1080, so it lands at x = 1 + 3.2476 / 2 = 2.6238: linear across the plane, not in angle.
INSTANTIATE_TEST_SUITE_P(
    CentreAndCorners, ScreenToWorld,
    ::testing::Values(ScreenCase{"centre", {540, 960}, {1, 2, 13}},
                      ScreenCase{"bottomLeft", {0, 0}, {1 - kHalfWidth, 2 - kHalfHeight, 13}},
                      ScreenCase{"bottomRight", {1080, 0}, {1 + kHalfWidth, 2 - kHalfHeight, 13}},
                      ScreenCase{"topLeft", {0, 1920}, {1 - kHalfWidth, 2 + kHalfHeight, 13}},
                      ScreenCase{"topRight", {1080, 1920}, {1 + kHalfWidth, 2 + kHalfHeight, 13}},
                      ScreenCase{"rightQuarter", {810, 960}, {1 + kHalfWidth / 2, 2, 13}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenToWorldFollowsTheCameraRotation) {
    TestWorld world;
    Camera* camera = nullptr;
    world.Build([&] {
        auto& o = world.Create("Camera");
        o.transform().SetRotation(Euler(0, 90, 0)); // looking along +x; its right is -z
        camera = &o.AddComponent<Camera>();
    });
    ExpectNear(camera->ScreenToWorldPoint(540, 960, 10), {10, 0, 0});
    ExpectNear(camera->ScreenToWorldPoint(1080, 1920, 10), {10, kHalfHeight, -kHalfWidth});
}

TEST(Camera, WorldToScreenInvertsScreenToWorld) {
    TestWorld world;
    Camera* camera = nullptr;
    world.Build([&] {
        auto& o = world.Create("Camera");
        o.transform().SetPosition({0, 4, -6});
        o.transform().SetRotation(Euler(25, -10, 0));
        camera = &o.AddComponent<Camera>();
        // A lens and a screen size other than the defaults, so the round trip must use the
        // camera's own settings in both directions.
        camera->fieldOfView = 45;
        camera->fixedScreenSize = Vec2(720, 1280);
    });
    // Three depths, as the sideways scale grows with depth and has to be divided out again on the
    // way back.
    for (Vec3 s : {Vec3(0, 0, 3), Vec3(360, 640, 10), Vec3(700, 100, 25)}) {
        const Vec3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(s.x, s.y, s.z));
        ExpectNear(back, s);
    }
}

// On a taller game screen the view is as wide as on the default one (a finger's sideways travel across
// the screen means the same travel in the world) and reaches further up and down; the drawn field of
// view agrees with the screen points. A picture of a fixed shape keeps its vertical angle.
TEST(Camera, ATallerScreenKeepsTheDefaultWidthInViewAndShowsMoreAboveAndBelow) {
    TestWorld world;
    Camera* camera = nullptr;
    world.Build([&] {
        auto& o = world.Create("Camera");
        // A pitch leaves the camera's right axis level, so the world x of the screen's edges can
        // be compared directly.
        o.transform().SetRotation(Euler(20, 0, 0));
        camera = &o.AddComponent<Camera>();
    });
    const Vec3 wideLeft = camera->ScreenToWorldPoint(0, 960, 10),
               wideRight = camera->ScreenToWorldPoint(1080, 960, 10);
    const Vec3 defaultTop = camera->ScreenToWorldPoint(540, 1920, 10);
    for (const float height : {2337.2307f, 2400.0f, 2520.0f}) {
        // The size changes after the camera was built, so the camera has to read it at each query.
        world.engine().System<GameScreen>().shape.size = {1080, height};
        EXPECT_EQ(camera->ScreenToWorldPoint(0, height / 2, 10).x, wideLeft.x) << height;
        EXPECT_EQ(camera->ScreenToWorldPoint(1080, height / 2, 10).x, wideRight.x) << height;
        // For a height of 2400 the half height at depth 10 should be 3.2476 * 2400 / 1080 = 7.217,
        // against 5.7735 on the default screen.
        const float halfHeight = 10 * std::tan(glm::radians(camera->verticalFieldOfView()) / 2);
        EXPECT_NEAR(halfHeight, kHalfWidth * height / 1080, 1e-4f) << "drawn as the points say";
        const Vec3 top = camera->ScreenToWorldPoint(540, height, 10);
        EXPECT_GT(top.y, defaultTop.y + 0.5f) << "more is seen above";
        ExpectNear(camera->WorldToScreenPoint(top), {540, height, 10});
    }
    // The game screen is still 2520 high here, which must not matter to a picture with its own
    // size.
    camera->fixedScreenSize = Vec2(500, 1000);
    camera->keepDefaultWidth = false;
    EXPECT_EQ(camera->verticalFieldOfView(), camera->fieldOfView);
    world.engine().System<GameScreen>().shape.size = {1080, 1920};
    camera->fixedScreenSize.reset();
    camera->keepDefaultWidth = true;
    EXPECT_EQ(camera->verticalFieldOfView(), camera->fieldOfView) << "the default screen is drawn as given";
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    TestWorld world;
    Camera *first = nullptr, *second = nullptr;
    world.Build([&] {
        // Created first, so taking the first camera without looking at its tag would fail.
        world.Create("Untagged").AddComponent<Camera>();
        for (Camera** c : {&first, &second}) {
            auto& o = world.Create("Main");
            o.tag = "MainCamera";
            *c = &o.AddComponent<Camera>();
        }
    });
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The second camera's component is still enabled, but its object is inactive, which is enough
    // to keep it out.
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
}

} // namespace
