/*
 * Checks how a brain on the main camera picks one virtual camera and copies its pose and lens to
 * the real one each frame. The fixture supplies the camera, the brain and a target; a test adds
 * virtual cameras, changes them and calls RunFrames before it reads the camera's transform,
 * because the pose is applied only as frames run. Choosing the live camera, taking over targets
 * and resetting an orbit happen at once when a virtual camera is enabled, so some checks run no
 * frame. The later tests cover orbits, bumps, inherited targets and blends between shots.
 */
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Time.h"
#include "tests/support/Geometry.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::ExpectNear;
using testing_support::TestWorld;

namespace {

// The target stands at (0, 0, 5), so the offset (0, 3, -10) used by many tests puts the camera at
// (0, 3, -5).
class CameraBrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            auto& c = world.Create("Main Camera");
            c.tag = "MainCamera";
            camera = &c.AddComponent<Camera>();
            brain = &c.AddComponent<CameraBrain>();
            target = &world.Create("Target").transform();
            target->SetPosition({0, 0, 5});
        });
    }
    // Makes a virtual camera that both follows and looks at the shared target. It is enabled on
    // return, so it can become the live one straight away; tests that need it idle turn it off
    // next.
    VirtualCamera& AddVirtualCamera(const char* name, int priority, Vec3 offset) {
        VirtualCamera* vc = nullptr;
        world.Build([&] {
            vc = &world.Create(name).AddComponent<VirtualCamera>();
            vc->priority = priority;
            vc->follow = target;
            vc->lookAt = target;
            vc->followOffset = offset;
        });
        return *vc;
    }
    Vec3 cameraPosition() const { return camera->transform().position(); }

    TestWorld world;
    // These point at objects that the world owns; a test that destroys one must not use its
    // pointer afterwards.
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    Transform* target = nullptr;
};

TEST_F(CameraBrainTest, AppliesTheHighestPriorityEnabledVirtualCamera) {
    auto& low = AddVirtualCamera("Low", 10, {0, 3, -10});
    auto& high = AddVirtualCamera("High", 20, {0, 6, -4});
    // Added last but with the lowest priority, so the order of enabling must not outweigh
    // priority.
    AddVirtualCamera("Lowest", 5, {9, 9, 9});
    world.RunFrames(1);
    EXPECT_EQ(CameraBrain::ActiveVirtualCamera(), &high);
    ExpectNear(cameraPosition(), {0, 6, 1});

    high.gameObject().SetActive(false);
    world.RunFrames(1);
    EXPECT_EQ(CameraBrain::ActiveVirtualCamera(), &low);
    ExpectNear(cameraPosition(), {0, 3, -5});

    // One camera is turned off by its component and the other was by its object; both ways take a
    // camera out of the choice, and both can be undone.
    low.SetEnabled(false);
    high.gameObject().SetActive(true);
    world.RunFrames(1);
    ExpectNear(cameraPosition(), {0, 6, 1});
}

TEST_F(CameraBrainTest, AmongEqualPrioritiesTheLastEnabledWins) {
    auto& first = AddVirtualCamera("First", 10, {0, 1, -1});
    auto& second = AddVirtualCamera("Second", 10, {0, 2, -2});
    EXPECT_EQ(CameraBrain::ActiveVirtualCamera(), &second);
    // Turning it off and on moves it behind the second in the order of enabling, although it was
    // created earlier.
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ(CameraBrain::ActiveVirtualCamera(), &first);
}

TEST_F(CameraBrainTest, FollowsEveryFrameAndStopsWhenDisabled) {
    AddVirtualCamera("Follow", 10, {0, 3, -10});
    world.RunFrames(1);
    target->SetPosition({1, 0, 20});
    world.RunFrames(1);
    ExpectNear(cameraPosition(), {1, 3, 10});

    brain->SetEnabled(false);
    target->SetPosition({1, 0, 40});
    camera->transform().SetPosition({7, 7, 7}); // other code owns the camera now
    world.RunFrames(2);
    ExpectNear(cameraPosition(), {7, 7, 7});
}

// The tracked offset turns with the target's heading but not its pitch: a target that faces straight
// down (a ball diving along its flight) is still aimed above, not beside.
TEST_F(CameraBrainTest, LooksAtTheTargetPlusTrackedOffsetAndTakesTheLens) {
    auto& vc = AddVirtualCamera("Aim", 10, {2, 4, -8});
    vc.trackedObjectOffset = {0, 1, 1};
    vc.fieldOfView = 40;
    struct Facing {
        Quat rotation;
        Vec3 aimed; // the offset in world axes
    };
    // The heading is the forward direction flattened onto the ground. At 89 degrees of pitch
    // forward still has a z of cos 89 = 0.017, so the offset stays at +z; at 91 it is -0.017, so
    // the offset turns to -z. Its height stays 1 throughout.
    const Facing facings[] = {{IdentityQuat(), {0, 1, 1}},
                              {AngleAxis(90, vec3::up), {1, 1, 0}},
                              {AngleAxis(89, vec3::right), {0, 1, 1}},   // nose down, a little ahead
                              {AngleAxis(91, vec3::right), {0, 1, -1}}}; // just past straight down
    for (const Facing& f : facings) {
        target->SetRotation(f.rotation);
        world.RunFrames(1);
        EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
        const Vec3 onScreen = camera->WorldToScreenPoint(target->position() + f.aimed);
        EXPECT_NEAR(onScreen.x, 540, 0.5f);
        EXPECT_NEAR(onScreen.y, 960, 0.5f);
        // A point behind the camera could project to the middle as well, so its depth is checked
        // too.
        EXPECT_GT(onScreen.z, 0);
    }
}

// screenY counts down from the top as a fraction, while screen points count up from the bottom:
// 0.25 gives (1 - 0.25) * 1920 = 1440.
struct ScreenYCase {
    float screenY;
    float pixelsFromBottom;
};

// The fixture is already a googletest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AimScreenY : public CameraBrainTest, public ::testing::WithParamInterface<ScreenYCase> {};

TEST_P(AimScreenY, PutsTheLookAtPointAtThatHeightFromTheTop) {
    auto& vc = AddVirtualCamera("Aim", 10, {0, 5, -12});
    vc.screenY = GetParam().screenY;
    world.RunFrames(1);
    const Vec3 onScreen = camera->WorldToScreenPoint(target->position());
    EXPECT_NEAR(onScreen.x, 540, 0.5f);
    EXPECT_NEAR(onScreen.y, GetParam().pixelsFromBottom, 0.5f);
    // No roll: the camera's right stays level.
    EXPECT_NEAR(camera->transform().right().y, 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Heights, AimScreenY,
                         ::testing::Values(ScreenYCase{0.5f, 960}, ScreenYCase{0.25f, 1440},
                                           ScreenYCase{0.7f, 576}, ScreenYCase{0.1f, 1728}));

TEST_F(CameraBrainTest, TheFollowOffsetTurnsWithTheTargetHeadingUnlessBoundToTheWorld) {
    auto& vc = AddVirtualCamera("Follow", 10, {0, 3, -10});
    target->SetRotation(Euler(0, 90, 0)); // the target faces +x
    world.RunFrames(1);
    // Facing +x, ten behind is -10 in x: (0, 0, 5) + (-10, 3, 0).
    ExpectNear(cameraPosition(), {-10, 3, 5});

    // The target keeps its rotation, so only the binding can account for the change.
    vc.followBinding = VirtualCamera::FollowBinding::World;
    world.RunFrames(1);
    ExpectNear(cameraPosition(), {0, 3, -5});
}

TEST_F(CameraBrainTest, WithoutTargetsTheVirtualCameraOwnPoseIsUsed) {
    VirtualCamera* vc = nullptr;
    world.Build([&] {
        auto& o = world.Create("Fixed");
        o.transform().SetPosition({3, 2, 1});
        o.transform().SetRotation(Euler(10, 20, 0));
        vc = &o.AddComponent<VirtualCamera>();
    });
    world.RunFrames(1);
    ExpectNear(cameraPosition(), {3, 2, 1});
    // Compared by forward direction, which does not depend on the sign of the quaternion.
    ExpectNear(camera->transform().forward(), Euler(10, 20, 0) * vec3::forward, 1e-5f);
}

TEST_F(CameraBrainTest, ADestroyedFollowTargetLeavesThePositionToTheVirtualCamera) {
    auto& vc = AddVirtualCamera("Follow", 10, {0, 3, -10});
    // While the target exists this position is not used, and following must not overwrite it,
    // since it is what the camera falls back to.
    vc.transform().SetPosition({4, 4, 4});
    world.RunFrames(1);
    world.engine().Destroy(target->gameObject());
    world.RunFrames(2);
    EXPECT_TRUE(Log::Errors().empty());
    ExpectNear(cameraPosition(), {4, 4, 4});
}

// An orbiting camera: radius 5, 2 above the target, 90 degrees a second from behind it.
TEST_F(CameraBrainTest, AnOrbitCirclesTheTargetLookingAtItAndRestartsWhenEnabledAgain) {
    auto& orbit = AddVirtualCamera("Orbit", 30, {0, 0, 0});
    orbit.orbit = {.radius = 5, .height = 2, .degreesPerSecond = 90, .startDegrees = 0};
    // A quarter of a second at 90 degrees a second is 22.5 degrees a frame, so four frames make a
    // quarter turn and the sixteen frames below a full circle.
    world.SetFrameTime(0.25);
    const struct {
        int frames;
        Vec3 offset; // from the target after that many more frames
    } cases[] = {
        {4, {-5, 2, 0}}, {4, {0, 2, 5}}, {2, {3.5355f, 2, 3.5355f}}, {2, {5, 2, 0}}, {4, {0, 2, -5}}};
    // The angle carries over from case to case, so the order matters: from behind, (0, 2, -5), the
    // camera goes to -x, then in front. Two frames more are 45 degrees, 5 * 0.7071 = 3.5355 on
    // each axis.
    for (const auto& c : cases) {
        world.RunFrames(c.frames);
        ExpectNear(cameraPosition(), target->position() + c.offset);
        const Vec3 onScreen = camera->WorldToScreenPoint(target->position());
        EXPECT_NEAR(onScreen.x, 540, 0.5f);
        EXPECT_GT(onScreen.z, 0) << "it faces the target";
    }
    target->SetPosition({10, 1, 0}); // it follows a moving target
    // A quarter turn on from behind; the moved target shifts the circle without restarting its
    // angle.
    world.RunFrames(4);
    ExpectNear(cameraPosition(), Vec3(10, 1, 0) + Vec3(-5, 2, 0));

    Time::SetTimeScale(0); // a paused game still turns
    world.RunFrames(4);
    ExpectNear(cameraPosition(), Vec3(10, 1, 0) + Vec3(0, 2, 5));
    Time::SetTimeScale(1);

    orbit.SetEnabled(false);
    orbit.orbit.startDegrees = 180;
    orbit.SetEnabled(true);
    // Read before another frame runs: enabling sets the angle back to startDegrees.
    EXPECT_FLOAT_EQ(orbit.orbitDegrees(), 180);
}

TEST_F(CameraBrainTest, TheOrbitTakesOverThroughTheBrainAndHandsBack) {
    AddVirtualCamera("Follow", 10, {0, 3, -10});
    auto& orbit = AddVirtualCamera("Orbit", 30, {0, 0, 0});
    orbit.orbit = {.radius = 4, .height = 1, .degreesPerSecond = 30};
    orbit.SetEnabled(false);
    world.RunFrames(1);
    ExpectNear(cameraPosition(), {0, 3, -5});
    orbit.SetEnabled(true);
    world.RunFrames(1);
    EXPECT_EQ(CameraBrain::ActiveVirtualCamera(), &orbit);
    // Measured from the centre of the circle, one above the target, so the check holds whatever
    // angle the first frame has reached.
    EXPECT_NEAR(Distance(cameraPosition(), target->position() + Vec3(0, 1, 0)), 4, 1e-3f);
    orbit.gameObject().SetActive(false);
    world.RunFrames(1);
    ExpectNear(cameraPosition(), {0, 3, -5});
}

TEST_F(CameraBrainTest, ABumpMovesOnlyThePictureAndSettlesBackToTheFollow) {
    auto& follow = AddVirtualCamera("Follow", 10, {0, 3, -10});
    follow.bumper.frequency = 4;
    follow.bumper.dampingRatio = 0.4f;
    world.RunFrames(1);
    const Vec3 placed = cameraPosition();
    const Quat turned = camera->transform().rotation();
    follow.Bump({0, 0, -0.3f});
    float deepest = 0;
    // Half a second covers two periods at 4 Hz, so the first and deepest swing falls inside it.
    for (int frame = 0; frame < 30; ++frame) {
        world.RunFrames(1);
        // The bump goes to viewOffset alone. If it moved the transform, screen points would shift
        // under a finger that is held still.
        ExpectNear(cameraPosition(), placed);
        EXPECT_EQ(camera->transform().rotation(), turned) << "what fingers are measured through stays";
        deepest = std::min(deepest, camera->viewOffset.z);
        EXPECT_NEAR(camera->viewOffset.x, 0, 1e-6f);
    }
    // Frames sample the swing only every 1/60 s and can miss its exact peak, hence the tolerance.
    EXPECT_NEAR(deepest, -0.3f, 0.02f) << "the picture is knocked back by the bump's peak";
    world.RunSeconds(3);
    EXPECT_NEAR(glm::length(camera->viewOffset), 0, 1e-5f);
}

TEST_F(CameraBrainTest, ACameraThatInheritsTargetsCirclesWhatTheLiveCameraWasShowing) {
    auto& finale = AddVirtualCamera("Finale", 10, {0, 3, -10});
    Transform* reached = nullptr;
    world.Build([&] { reached = &world.Create("Reached").transform(); });
    reached->SetPosition({4, 0, 40});
    // Looking at one object while following another shows which of the two is inherited: the
    // look-at comes first.
    finale.lookAt = reached;
    auto& orbit = AddVirtualCamera("Orbit", 30, {0, 0, 0});
    orbit.SetEnabled(false);
    orbit.follow = orbit.lookAt = nullptr;
    orbit.inheritTargets = true;
    orbit.orbit = {.radius = 6, .height = 2};
    // The targets are taken at this moment, from the camera that was live until now, so the finale
    // must still be enabled. The orbit then starts behind the new target: (4, 0, 40) + (0, 2, -6).
    orbit.SetEnabled(true);
    world.RunFrames(1);
    EXPECT_EQ(orbit.follow.get(), reached);
    ExpectNear(cameraPosition(), Vec3(4, 2, 34));

    orbit.SetEnabled(false);
    finale.lookAt = nullptr; // no look-at: what it follows
    orbit.SetEnabled(true);
    // Enabling again inherits afresh and replaces the target kept from the first time.
    EXPECT_EQ(orbit.follow.get(), target);
}

// The end shot of a finale drives the main camera itself; the completion screen's orbit, enabled after it,
// takes the picture back and turns about what the end shot was looking at.
TEST_F(CameraBrainTest, ACameraThatInheritsTargetsTakesThePictureBackFromOtherCode) {
    AddVirtualCamera("Follow", 10, {0, 3, -10});
    auto& orbit = AddVirtualCamera("Orbit", 30, {0, 0, 0});
    orbit.SetEnabled(false);
    orbit.inheritTargets = true;
    orbit.orbit = {.radius = 6, .height = 2, .degreesPerSecond = 90};
    world.RunFrames(1);
    brain->SetEnabled(false);
    camera->transform().SetPosition({10, 4, 20});
    // The point looked at lies the orbit's radius ahead: 10 - 6 = 4 in x.
    camera->transform().SetRotation(LookRotation(Vec3(-1, 0, 0))); // looking along -x at (4, 4, 20)
    world.RunFrames(1);
    ExpectNear(cameraPosition(), Vec3(10, 4, 20)); // left to the other code

    orbit.SetEnabled(true);
    world.RunFrames(1);
    // Enabling a camera that inherits targets also turns the brain back on, or the picture would
    // stay with the other code.
    EXPECT_TRUE(brain->enabled());
    // No object stands at the point looked at, so the orbit's own transform is put there and
    // serves as the target.
    EXPECT_EQ(orbit.follow.get(), &orbit.transform());
    ExpectNear(orbit.transform().position(), Vec3(4, 4, 20));
    // One frame at 90 degrees a second has already turned 1.5 degrees, about 0.16 along a circle
    // of radius 6, which the tolerance allows for.
    ExpectNear(cameraPosition(), Vec3(4, 6, 14), 0.2f); // behind the point it circles, at its height
    world.RunSeconds(1);
    EXPECT_GT(glm::length(cameraPosition() - Vec3(4, 6, 14)), 1) << "and goes on circling it";
    EXPECT_NEAR(glm::length(cameraPosition() - Vec3(4, 6, 20)), 6, 1e-3f);
}

// With a blend, a new live camera is eased to from where the camera stood: halfway at half the blend,
// there at its end, and never a jump in between; the first camera is cut to, as is every change without
// a blend.
TEST_F(CameraBrainTest, AChangeOfLiveCameraEasesAcrossTheBlend) {
    // At 60 frames a second this is 30 frames, so frame 15 is the middle of the blend.
    brain->blendSeconds = 0.5f;
    AddVirtualCamera("Follow", 10, {0, 3, -10});
    world.RunFrames(1);
    ExpectNear(cameraPosition(), {0, 3, -5});
    const Quat from = camera->transform().rotation();
    auto& close = AddVirtualCamera("Close", 20, {4, 1, -2});
    close.fieldOfView = 30;
    const Vec3 end{4, 1, 3};
    Vec3 was = cameraPosition();
    float steepest = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        world.RunFrames(1);
        steepest = std::max(steepest, Distance(cameraPosition(), was));
        was = cameraPosition();
        if (frame == 15) {
            // Halfway between the two positions is (2, 2, -1), and the lens halfway from 60 to 30
            // is 45.
            ExpectNear(cameraPosition(), glm::mix(Vec3(0, 3, -5), end, 0.5f));
            EXPECT_NEAR(camera->fieldOfView, 45, 1e-3f);
        }
    }
    ExpectNear(cameraPosition(), end);
    EXPECT_NEAR(camera->fieldOfView, 30, 1e-4f);
    // An ease in and out moves at most 1.5 times the mean speed of the blend.
    EXPECT_LT(steepest, 1.5f * Distance(Vec3(0, 3, -5), end) / 30 + 1e-3f);
    // The dot product is the cosine of half the angle turned, so above 0.5 means less than 120
    // degrees; abs is needed because q and -q are the same rotation.
    EXPECT_GT(std::abs(glm::dot(camera->transform().rotation(), from)), 0.5f);

    // With no blend a single frame has to reach the other camera.
    brain->blendSeconds = 0;
    close.SetEnabled(false);
    world.RunFrames(1);
    ExpectNear(cameraPosition(), {0, 3, -5});
}

// The live camera told to follow something else, or given another lens, is a new shot: eased to as well.
TEST_F(CameraBrainTest, ANewTargetOrLensOfTheLiveCameraEasesAcrossTheBlend) {
    brain->blendSeconds = 0.5f;
    auto& follow = AddVirtualCamera("Follow", 10, {0, 3, -10});
    Transform* other = nullptr;
    world.Build([&] { other = &world.Create("Other").transform(); });
    other->SetPosition({6, 0, 25});
    world.RunFrames(1);
    ExpectNear(cameraPosition(), {0, 3, -5});
    // The same virtual camera stays live, so a change of camera alone cannot start this blend.
    // After 15 frames the position is (3, 3, 5) and the lens (60 + 35) / 2 = 47.5.
    follow.follow = other;
    follow.lookAt = other;
    follow.fieldOfView = 35;
    world.RunFrames(15);
    ExpectNear(cameraPosition(), glm::mix(Vec3(0, 3, -5), Vec3(6, 3, 15), 0.5f));
    EXPECT_NEAR(camera->fieldOfView, 47.5f, 1e-3f);
    world.RunFrames(15);
    ExpectNear(cameraPosition(), {6, 3, 15});
    EXPECT_NEAR(camera->fieldOfView, 35, 1e-4f);
}

TEST_F(CameraBrainTest, AfterOtherCodeDroveTheCameraTheNextLiveCameraIsEasedToFromThere) {
    brain->blendSeconds = 0.5f;
    auto& follow = AddVirtualCamera("Follow", 10, {0, 3, -10});
    world.RunFrames(1);
    brain->SetEnabled(false);
    follow.SetEnabled(false);
    camera->transform().SetPosition({10, 10, 10});
    world.RunFrames(5);
    auto& orbit = AddVirtualCamera("Orbit", 30, {0, 0, 0});
    orbit.orbit = {.radius = 4, .height = 1};
    // Turned on only after the camera was moved and the orbit added: the blend must start from
    // (10, 10, 10), not from the last pose the brain itself applied.
    brain->SetEnabled(true);
    world.RunFrames(1);
    EXPECT_LT(Distance(cameraPosition(), {10, 10, 10}), 1) << "the first frame stays near where it was left";
    world.RunSeconds(0.5);
    EXPECT_NEAR(Distance(cameraPosition(), target->position() + Vec3(0, 1, 0)), 4, 1e-3f);
}

} // namespace
