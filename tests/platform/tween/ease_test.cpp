// The easing curves: exact ends, continuity at the ends, the in/out/in-out relations and their shapes.
#include "platform/tween/Ease.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace platform::tween::test {
namespace {

// Checks Evaluate at three levels. One suite takes every value below kEaseCount and pins the ends
// and the clamping. A second takes a table of families, checks the "in" curve at one half against
// a value computed separately, and derives the "out" and "in-out" curves from it by symmetry. That
// suite also samples each curve for range and direction, and a last test covers Linear, which
// belongs to no family.
class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, MapsZeroToZeroAndOneToOneWithoutAJump) {
    const Ease ease = GetParam();
    EXPECT_EQ(Evaluate(ease, 0), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1), 1.0f);
    // The formula itself meets the ends: just inside them it is already close.
    EXPECT_NEAR(Evaluate(ease, 1e-5f), 0.0f, 0.01f);
    EXPECT_NEAR(Evaluate(ease, 1 - 1e-5f), 1.0f, 0.01f);
    // Outside [0, 1] the progress is clamped.
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
}

// Casting 0 to kEaseCount - 1 relies on the enum being contiguous from zero. An ease added below
// the count is then tested without a change here, provided EaseName gives it a unique name that is
// valid in a test name.
INSTANTIATE_TEST_SUITE_P(Eases, EveryEase, ::testing::ValuesIn([] {
                             std::vector<Ease> all;
                             for (std::size_t i = 0; i < kEaseCount; ++i)
                                 all.push_back(Ease(i));
                             return all;
                         }()),
                         [](const auto& info) { return std::string(EaseName(info.param)); });

struct Family {
    const char* name;
    Ease in, out, inOut;
    double inAtHalf; // the "in" curve at t = 1/2, from its definition
    bool monotonic;
    bool overshoots; // leaves [0, 1] in between
};

// The sine's argument is -5.75 * 2 pi / 3, equivalent to pi / 6, so the sine is 0.5 and the value
// is -0.03125 * 0.5 = -0.015625.
const double kElasticHalf = -std::exp2(-5.0) * std::sin((5 - 10.75) * 2 * std::numbers::pi / 3);

const Family kFamilies[] = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, 1 - std::cos(std::numbers::pi / 4), true, false},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, 0.25, true, false},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, 0.125, true, false},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, 0.0625, true, false},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, 0.03125, true, false},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, 0.03125, true, false},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, 1 - std::sqrt(0.75), true, false},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, 0.25 * (2.70158 * 0.5 - 1.70158), false, true},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, kElasticHalf, false, true},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
     1 - (7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75), false, false},
    {"Flash", Ease::InFlash, Ease::OutFlash, Ease::InOutFlash, std::expm1(3.0) / std::expm1(6.0), true,
     false},
};

class EaseFamily : public ::testing::TestWithParam<Family> {};

TEST_P(EaseFamily, InHasItsDefinedValueAndOutAndInOutFollowFromIt) {
    const Family& f = GetParam();
    EXPECT_NEAR(Evaluate(f.in, 0.5f), f.inAtHalf, 1e-6);
    for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
        SCOPED_TRACE(t);
        // The "out" curve is the "in" curve turned half a circle about (0.5, 0.5).
        EXPECT_NEAR(Evaluate(f.out, t), 1 - Evaluate(f.in, 1 - t), 1e-6);
        // Each half is the "in" curve at half size. For Quad, t = 0.3 gives 0.6 * 0.6 / 2 = 0.18,
        // and t = 0.7 gives 1 - 0.18 = 0.82.
        const float inOut = t < 0.5f ? Evaluate(f.in, 2 * t) / 2 : 1 - Evaluate(f.in, 2 - 2 * t) / 2;
        EXPECT_NEAR(Evaluate(f.inOut, t), inOut, 1e-6);
    }
    EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-6);
}

TEST_P(EaseFamily, StaysInRangeOrOvershootsAsItsKindDoes) {
    const Family& f = GetParam();
    for (Ease ease : {f.in, f.out, f.inOut}) {
        SCOPED_TRACE(EaseName(ease));
        float lowest = 0, highest = 1, previous = 0;
        bool rising = true;
        for (int i = 1; i <= 1000; ++i) {
            const float v = Evaluate(ease, i / 1000.0f);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
            rising = rising && v >= previous;
            previous = v;
        }
        // Both directions are compared with the flag, so a curve that should overshoot fails if it
        // stays inside. The 1e-4 margin keeps rounding from counting as an overshoot.
        EXPECT_EQ(lowest < -1e-4f || highest > 1 + 1e-4f, f.overshoots);
        if (f.monotonic) {
            EXPECT_TRUE(rising);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, EaseFamily, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, LinearIsTheIdentity) {
    for (float t : {0.125f, 0.5f, 0.75f})
        EXPECT_EQ(Evaluate(Ease::Linear, t), t);
}

} // namespace
} // namespace platform::tween::test
