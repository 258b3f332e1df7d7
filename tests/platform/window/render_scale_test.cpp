#include "platform/window/RenderScale.h"

#include <gtest/gtest.h>

using platform::window::RenderScale;

namespace {

void Play(RenderScale& scale, double frameSeconds, int frames, double ratio = 3) {
    for (int i = 0; i < frames; ++i)
        scale.Frame(frameSeconds, ratio);
}

TEST(RenderScale, TheWorldIsDrawnAtTwoPixelsPerCssPixelAtMostAndTheUiAtTheDevicesRatio) {
    const RenderScale scale;
    EXPECT_FLOAT_EQ(scale.worldScale(3), 2.0f / 3);
    EXPECT_FLOAT_EQ(scale.worldScale(2), 1);
    EXPECT_FLOAT_EQ(scale.worldScale(1.5), 1);
    EXPECT_FLOAT_EQ(scale.worldScale(1), 1);
}

// Seconds of late frames step the world's ratio down to one pixel per CSS pixel; a stall now and then
// does not; long steady seconds on time step it back up.
TEST(RenderScale, LateFramesLowerItAndSteadyOnesRaiseItAgain) {
    RenderScale scale;
    for (int second = 0; second < 5; ++second) {
        Play(scale, 1.0 / 60, RenderScale::kWindow - 3);
        Play(scale, 0.5, 3); // a stall: the median second is on time
    }
    EXPECT_DOUBLE_EQ(scale.worldPixelRatio(3), 2);
    Play(scale, 1.0 / 30, RenderScale::kWindow);
    EXPECT_DOUBLE_EQ(scale.worldPixelRatio(3), 1.75);
    Play(scale, 1.0 / 30, 10 * RenderScale::kWindow);
    EXPECT_DOUBLE_EQ(scale.worldPixelRatio(3), 1) << "never below one pixel per CSS pixel";
    Play(scale, 1.0 / 60, (RenderScale::kSteadyWindows - 1) * RenderScale::kWindow);
    EXPECT_DOUBLE_EQ(scale.worldPixelRatio(3), 1) << "not up before the steady seconds";
    Play(scale, 1.0 / 60, RenderScale::kWindow);
    EXPECT_DOUBLE_EQ(scale.worldPixelRatio(3), 1.25);
    Play(scale, 1.0 / 60, 100 * RenderScale::kWindow);
    EXPECT_DOUBLE_EQ(scale.worldPixelRatio(3), RenderScale::kCap) << "not above the cap";
}

TEST(RenderScale, ADeviceBelowTheCapStepsDownFromItsOwnRatio) {
    RenderScale scale;
    Play(scale, 1.0 / 30, RenderScale::kWindow, 1.5);
    EXPECT_DOUBLE_EQ(scale.worldPixelRatio(1.5), 1.25);
    EXPECT_FLOAT_EQ(scale.worldScale(1.5), float(1.25 / 1.5));
}

} // namespace
