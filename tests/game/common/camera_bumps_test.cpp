// Camera knocks: each kind knocks the live camera with its own peak, the vibration switch turns them
// off, and without the component or a springy camera nothing happens.
#include "game/common/CameraBumps.h"
#include "game/data/DataManager.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using platform::Vec3;
using Kind = CameraBumps::Kind;

// SetUp makes the settings and a springy camera but no CameraBumps; a test calls AddBumps for
// that, so one can also knock without the component.
class CameraBumpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            data = &world.Create("DataManager").AddComponent<DataManager>();
            auto& main = world.Create("Main Camera");
            main.tag = "MainCamera";
            camera = &main.AddComponent<platform::Camera>();
            main.AddComponent<platform::CameraBrain>();
            follow = &world.Create("Follow").AddComponent<platform::VirtualCamera>();
            follow->bumper.frequency = 4;
            follow->bumper.dampingRatio = 0.5f;
        });
    }
    void AddBumps() {
        world.Build([&] {
            bumps = &world.Create("CameraBumps").AddComponent<CameraBumps>();
            // The four peaks differ in axis, sign or size, so a knock that used another kind's
            // peak would show.
            bumps->merge = {0, 0, -0.2f};
            bumps->spike = {0, -0.3f, 0};
            bumps->glass = {0, 0, 0.25f};
            bumps->wall = {0.1f, 0.2f, -0.4f};
        });
    }
    // The largest view offset along each axis over the next half second.
    Vec3 Swing() {
        // Keeps the sign of the largest offset: z values of -0.05, -0.2 and 0.03 give -0.2.
        // Calling it moves the world on by 30 frames.
        Vec3 most{0, 0, 0};
        for (int frame = 0; frame < 30; ++frame) {
            world.RunFrames(1);
            for (int i = 0; i < 3; ++i)
                if (std::abs(camera->viewOffset[i]) > std::abs(most[i])) most[i] = camera->viewOffset[i];
        }
        return most;
    }

    testing_support::TestWorld world;
    DataManager* data = nullptr;
    platform::Camera* camera = nullptr;
    platform::VirtualCamera* follow = nullptr;
    CameraBumps* bumps = nullptr;
};

TEST_F(CameraBumpsTest, EachKindKnocksTheLiveCameraWithItsOwnPeak) {
    AddBumps();
    const struct {
        Kind kind;
        Vec3 peak;
    } cases[] = {{Kind::Merge, {0, 0, -0.2f}},
                 {Kind::Spike, {0, -0.3f, 0}},
                 {Kind::Glass, {0, 0, 0.25f}},
                 {Kind::Wall, {0.1f, 0.2f, -0.4f}}};
    for (const auto& c : cases) {
        // Without this pause the rest of the previous knock would add to the next one's swing.
        world.RunSeconds(3); // at rest again
        CameraBumps::Knock(c.kind);
        const Vec3 swing = Swing();
        // The slack grows with the peak: -0.4 may be off by 0.03, while an axis with no peak may
        // still stray by 0.01.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(swing[i], c.peak[i], 0.01f + 0.05f * std::abs(c.peak[i])) << "kind " << int(c.kind);
    }
}

TEST_F(CameraBumpsTest, TheVibrationSwitchTurnsTheKnocksOff) {
    AddBumps();
    data->VibrateGetSet(0);
    CameraBumps::Knock(Kind::Wall);
    // Compared exactly, which works because the camera has not been knocked before in this test.
    EXPECT_EQ(Swing(), Vec3(0));
    // Switching it back on proves that the stillness came from the switch and not from a broken
    // setup.
    data->VibrateGetSet(1);
    CameraBumps::Knock(Kind::Wall);
    EXPECT_NE(Swing(), Vec3(0));
}

TEST_F(CameraBumpsTest, WithoutTheComponentOrASpringNothingHappens) {
    // Knock is static, so callers need no component; with none in the scene the call must simply
    // do nothing.
    CameraBumps::Knock(Kind::Merge);
    EXPECT_EQ(Swing(), Vec3(0)) << "a scene without effects";
    AddBumps();
    // The component is there now, so only the zero frequency of the live camera's spring can hold
    // the knock back.
    follow->bumper.frequency = 0;
    CameraBumps::Knock(Kind::Merge);
    EXPECT_EQ(Swing(), Vec3(0)) << "a live camera that takes no bumps";
}

} // namespace
} // namespace game
