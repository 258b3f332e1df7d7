// Shader data packing: round trips within the stated precision, exact ends, clamping, and the word and
// float layouts that the shaders unpack.
#include "platform/core/FloatPacking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform::packing {
namespace {

// The range is cut into 2^bits - 1 steps, so 16 bits over -200 to 200 give a step of 400 / 65535,
// about 0.0061.
struct RangeCase {
    Range range;
    int bits;
};

// Takes v through the whole chain: scaled to 0..1, rounded to an integer code of c.bits bits, then
// turned back. What is lost is the distance to the nearest code, plus ordinary float error.
float RoundTrip(float v, RangeCase c) {
    return Denormalise(FromUnorm(ToUnorm(Normalise(v, c.range), c.bits), c.bits), c.range);
}

TEST(FloatPacking, RoundTripsStayWithinHalfAStepAcrossTheRangeAndTheBoundIsTight) {
    const RangeCase cases[] = {{{0, 1}, 8},  {{0, 1}, 16},         {{-200, 200}, 16},
                               {{0, 3}, 16}, {{-0.5f, 0.25f}, 12}, {{10, 4010}, 12}};
    for (const RangeCase c : cases) {
        const float bound = MaxError(c.range, c.bits);
        float worst = 0;
        const int samples = 20011; // not a multiple of any step count, so samples fall between codes
        for (int i = 0; i <= samples; ++i) {
            const float v = c.range.min + (c.range.max - c.range.min) * float(i) / samples;
            worst = std::max(worst, std::abs(RoundTrip(v, c) - v));
        }
        // The arithmetic itself rounds by an amount that grows with the size of the values, not
        // with the step. For -200 to 200 the allowance is about 0.0001, against a bound of about
        // 0.003, so it cannot hide a wrong step count.
        const float slack =
            4 * std::numeric_limits<float>::epsilon() * std::max(std::abs(c.range.min), c.range.max);
        EXPECT_LE(worst, bound + slack)
            << "range [" << c.range.min << ", " << c.range.max << "], " << c.bits << " bits";
        // Fewer bits than claimed would show a worse error; more would show a much smaller one.
        EXPECT_GT(worst, 0.9f * bound) << c.bits << " bits";
    }
}

TEST(FloatPacking, TheEndsOfARangeAndValuesJustInsideComeBackAsPromised) {
    const RangeCase c{{-200, 200}, 16};
    EXPECT_EQ(RoundTrip(-200, c), -200.0f);
    EXPECT_EQ(RoundTrip(200, c), 200.0f);
    // This is a quarter of a step, about 0.0015 here, so the end is still the nearest code and the
    // result must equal it exactly.
    const float inside = MaxError(c.range, c.bits) * 0.5f;
    EXPECT_EQ(RoundTrip(-200 + inside, c), -200.0f) << "within half a step of the end rounds to it";
    EXPECT_EQ(RoundTrip(200 - inside, c), 200.0f);
    // The tolerance of 1e-4 below is far smaller than the step of about 0.0061, so landing on a
    // neighbouring code would fail.
    const float step = 2 * MaxError(c.range, c.bits);
    EXPECT_NEAR(RoundTrip(-200 + step, c), -200 + step, 1e-4f) << "the first code above the end";
    EXPECT_NEAR(RoundTrip(200 - step, c), 200 - step, 1e-4f);
}

TEST(FloatPacking, ValuesOutsideTheRangeAndNonNumbersClampToTheEnds) {
    const Range r{-1, 3};
    // NaN compares false with everything, so the clamp has to be ordered to send it to the minimum
    // rather than let it reach the integer conversion.
    const struct {
        float value;
        float expected;
    } cases[] = {{-1.5f, -1},
                 {-1e30f, -1},
                 {3.0001f, 3},
                 {1e30f, 3},
                 {std::numeric_limits<float>::infinity(), 3},
                 {-std::numeric_limits<float>::infinity(), -1},
                 {std::numeric_limits<float>::quiet_NaN(), -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundTrip(c.value, {r, 16}), c.expected) << c.value;
        // Both halves carry the same value and range, so one expected number checks the clamp in
        // each.
        EXPECT_EQ(UnpackPair(PackPair(c.value, r, c.value, r), r, r), Vec2(c.expected)) << c.value;
    }
    // The width is zero here, and a plain division of 5 - 2 by it would give infinity.
    EXPECT_EQ(Normalise(5, {2, 2}), 0.0f) << "an empty range maps everything to its one value";
}

TEST(FloatPacking, WordsHoldTheCodesInTheOrderTheShadersRead) {
    EXPECT_EQ(PackUnorm2x16({1, 0}), 0x0000FFFFu);
    EXPECT_EQ(PackUnorm2x16({0, 1}), 0xFFFF0000u);
    EXPECT_EQ(PackUnorm4x8({1, 0, 0, 0}), 0x000000FFu);
    EXPECT_EQ(PackUnorm4x8({0, 0, 0, 1}), 0xFF000000u);
    EXPECT_EQ(PackUnorm4x8({0, 1, 0, 0}), 0x0000FF00u);
    // unpackUnorm2x16 / unpackUnorm4x8: code / (2^n - 1), first value from the lowest bits.
    EXPECT_EQ(UnpackUnorm2x16(0x8000FFFFu), Vec2(1, 32768.0f / 65535));
    // Read from the lowest byte up, the word holds 0x80, 0x00, 0xFF and 0x40, which are the codes
    // 128, 0, 255 and 64.
    EXPECT_EQ(UnpackUnorm4x8(0x40FF0080u), Vec4(128.0f / 255, 0, 1, 64.0f / 255));
    const Vec4 colour{0.2f, 0.4f, 0.6f, 0.8f};
    const Vec4 back = UnpackUnorm4x8(PackUnorm4x8(colour));
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(back[i], colour[i], MaxError({0, 1}, 8)) << "channel " << i;
}

TEST(FloatPacking, APairInOneFloatIsAnExactIntegerThatUnpacksWithinTwelveBits) {
    const Range ra{-100, 100}, rb{0, 5};
    // Two 12-bit codes fill 24 bits: 4095 * 4096 + 4095 = 16777215. A float holds every integer up
    // to 2^24, so one more bit in either code would start to lose values.
    const float top = PackPair(100, ra, 5, rb);
    EXPECT_EQ(top, 16777215.0f) << "both codes at 4095: 2^24 - 1, still exact in a float";
    EXPECT_EQ(UnpackPair(top, ra, rb), Vec2(100, 5));
    EXPECT_EQ(PackPair(-100, ra, 0, rb), 0.0f);
    EXPECT_EQ(UnpackPair(0, ra, rb), Vec2(-100, 0));
    // The strides are not whole multiples of the code steps (200 / 4095 and 5 / 4095), so the 812
    // pairs fall at varied places between codes. The assertions end the test at the first bad pair
    // instead of reporting each one.
    for (float a = -100; a <= 100; a += 7.31f)
        for (float b = 0; b <= 5; b += 0.173f) {
            const float packed = PackPair(a, ra, b, rb);
            ASSERT_EQ(packed, std::floor(packed)) << "an integer";
            const Vec2 back = UnpackPair(packed, ra, rb);
            // The factor 1.001 leaves room for float rounding on top of the half step.
            ASSERT_NEAR(back.x, a, MaxError(ra, kPairBits) * 1.001f) << a << ", " << b;
            ASSERT_NEAR(back.y, b, MaxError(rb, kPairBits) * 1.001f) << a << ", " << b;
        }
}

} // namespace
} // namespace platform::packing
