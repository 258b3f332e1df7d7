#pragma once
// Checks of where things are and how they are turned.
#include "platform/core/Math.h"

#include <gtest/gtest.h>

namespace testing_support {

// A vector expected near another, coordinate by coordinate, so that a failure names the coordinate.
inline void ExpectNear(platform::Vec3 actual, platform::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The angle of the turn from one rotation to another, in degrees.
inline float AngleBetween(platform::Quat a, platform::Quat b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

} // namespace testing_support
