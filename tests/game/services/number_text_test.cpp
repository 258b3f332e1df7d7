/*
 * Pins down how numbers are written as text and how float scores become 32-bit integers. Two table
 * tests compare NumberText with exact strings; a third feeds the text of awkward floats back
 * through strtof and expects the same value. The last checks TruncatedScore on fractions,
 * out-of-range values, infinities and NaN.
 */
#include "game/services/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using game::NumberText;
using game::TruncatedScore;

TEST(NumberText, IntegersArePlainDecimal) {
    struct Case {
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {{0, "0"},
                          {7, "7"},
                          {-3, "-3"},
                          {1000000, "1000000"},
                          {std::numeric_limits<std::int32_t>::max(), "2147483647"},
                          {std::numeric_limits<std::int32_t>::min(), "-2147483648"}};
    for (const Case& c : cases)
        EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, FloatsArePlainDecimalWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    };
    // 123456.79f is stored as 123456.7890625, yet two decimals identify it among floats, so the
    // short form is expected. 1e20f has no fraction to shorten and is written as the exact integer
    // it holds.
    const Case cases[] = {
        {10.0f, "10"},        {2.5f, "2.5"},
        {0.1f, "0.1"},        {-0.5f, "-0.5"},
        {0.0f, "0"},          {123456.79f, "123456.79"},
        {1e-7f, "0.0000001"}, {1e20f, "100000002004087734272"},
        {7.9f, "7.9"},        {-2.7f, "-2.7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, FloatTextReadsBackToTheSameFloat) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so that literal is already 16777216 before
    // the call. denorm_min needs dozens of decimal places once exponents are ruled out.
    const float values[] = {1.0f / 3.0f,
                            -2.0f / 7.0f,
                            16777217.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            0.3f,
                            98.76543f};
    for (float value : values) {
        const std::string text = NumberText(value);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        // Without a decimal point a final zero counts: 10 must keep it.
        if (text.find('.') != std::string::npos) {
            EXPECT_NE(text.back(), '0') << text;
        }
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}

TEST(TruncatedScore, TruncatesTowardZeroAndHoldsTheRange) {
    struct Case {
        float score;
        std::int32_t sent;
    };
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // 3e9f lies beyond 2147483647, and casting such a float, an infinity or NaN straight to
    // int32_t is undefined in C++, so these rows need handling before the cast.
    const Case cases[] = {{7.9f, 7},
                          {-2.7f, -2},
                          {0.99f, 0},
                          {-0.99f, 0},
                          {3.5f, 3},
                          {10.0f, 10},
                          {3e9f, kMax},
                          {-3e9f, kMin},
                          {std::numeric_limits<float>::infinity(), kMax},
                          {-std::numeric_limits<float>::infinity(), kMin},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TruncatedScore(c.score), c.sent) << c.score;
}

} // namespace
