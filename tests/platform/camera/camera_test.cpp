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
const float kHalfWidth = kHalfHeight * 1080.0f / 1920.0f;              // 3.2476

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
        o.transform().SetPosition({1, 2, 3});
        camera = &o.AddComponent<Camera>();
    });
    const ScreenCase& c = GetParam();
    ExpectNear(camera->ScreenToWorldPoint(c.screen.x, c.screen.y, 10), c.expected);
}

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
        camera->fieldOfView = 45;
        camera->screenSize = {720, 1280};
    });
    for (Vec3 s : {Vec3(0, 0, 3), Vec3(360, 640, 10), Vec3(700, 100, 25)}) {
        const Vec3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(s.x, s.y, s.z));
        ExpectNear(back, s);
    }
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    TestWorld world;
    Camera *first = nullptr, *second = nullptr;
    world.Build([&] {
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
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
}

} // namespace
