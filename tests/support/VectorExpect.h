#pragma once
// A vector expected near another, coordinate by coordinate, so that a failure names the coordinate.
#include "platform/core/Math.h"

#include <gtest/gtest.h>

namespace testing_support {

inline void ExpectNear(platform::Vec3 actual, platform::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace testing_support
