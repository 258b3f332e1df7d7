#pragma once
// Checks of where things are, how big and how they are turned.
#include "platform/camera/GameScreen.h"
#include "platform/core/Math.h"

#include <gtest/gtest.h>

namespace testing_support {

// A vector expected near another, coordinate by coordinate, so that a failure names the coordinate.
inline void ExpectNear(platform::Vec3 actual, platform::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The side of a thumb-sized target in game pixels: 44 CSS pixels where the 1080-pixel-wide screen is
// 360 CSS pixels wide, the narrowest phone the game is made for.
inline constexpr float kThumbPixels = 44 * platform::ScreenShape::kDefaultSize.x / 360;

// The angle of the turn from one rotation to another, in degrees.
inline float AngleBetween(platform::Quat a, platform::Quat b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

} // namespace testing_support
