// The vector interpolation of the chain follow: the direction turns by the angle, the length goes
// linearly.
#include "game/infinity/VectorSlerp.h"

#include <gtest/gtest.h>

namespace {

using platform::Vec3;

struct SlerpCase {
    Vec3 from, to;
    float t;
    Vec3 expected;
};

class VectorSlerp : public ::testing::TestWithParam<SlerpCase> {};

TEST_P(VectorSlerp, TurnsTheDirectionAndInterpolatesTheLength) {
    const SlerpCase& c = GetParam();
    const Vec3 got = game::SlerpVector(c.from, c.to, c.t);
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(got.z, c.expected.z, 1e-4f);
}

const float kHalf = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Cases, VectorSlerp,
    ::testing::Values(SlerpCase{{1, 0, 0}, {0, 0, 1}, 0.5f, {kHalf, 0, kHalf}}, // a quarter turn, halved
                      SlerpCase{{2, 0, 0}, {0, 0, 4}, 0.5f, {3 * kHalf, 0, 3 * kHalf}}, // length 2 -> 4
                      SlerpCase{{1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}},                 // same direction
                      SlerpCase{{1, 2, 3}, {4, 5, 6}, 0, {1, 2, 3}},                    // t = 0
                      SlerpCase{{1, 2, 3}, {4, 5, 6}, 1, {4, 5, 6}},                    // t = 1
                      SlerpCase{{0, 0, 0}, {4, 0, 0}, 0.25f, {1, 0, 0}},                // from the origin
                      SlerpCase{{0, 0, 2}, {0, 0, -2}, 1, {0, 0, -2}}));                // opposite

TEST(VectorSlerpOpposite, HalfwayBetweenOppositeVectorsKeepsTheLength) {
    const Vec3 got = game::SlerpVector({0, 0, 2}, {0, 0, -2}, 0.5f);
    EXPECT_NEAR(glm::length(got), 2, 1e-4f);
    EXPECT_NEAR(got.z, 0, 1e-4f);
}

} // namespace
