/*
 * Checks the conversion of floats to text, in a shortest and a fixed form, and the strict parsing
 * of text to double. The portable versions are compared with std::to_chars over a large set of bit
 * patterns, so the standard library serves as the reference. Smaller tables then hold the default
 * and the portable functions to the same literal answers.
 */
#include "platform/core/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace platform;

namespace {

// Copying the bytes is the defined way to reinterpret them; reading through a cast pointer would
// break the aliasing rules.
float FromBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Without a format, to_chars picks the shorter of plain and scientific notation. It writes no
// terminating zero, so the string is cut at the returned pointer. The longest fixed texts are
// those of tiny floats, with some 45 zeros before the digits, and they fit in 96 characters.
std::string LibraryText(float value, bool fixed) {
    char text[96];
    const auto written = fixed ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                               : std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// Every exponent with the smallest, a middle and the largest significand, both signs (powers of two are
// where the shortest digits are hardest), then a seeded sample of all bit patterns.
std::vector<float> Floats() {
    std::vector<float> floats;
    // Sign is bit 31, exponent bits 23 to 30, significand the rest. Exponent 0 covers the zeros
    // and subnormals, and 255 the infinities and NaNs.
    for (std::uint32_t sign : {0u, 0x80000000u})
        for (std::uint32_t exponent = 0; exponent < 256; ++exponent)
            for (std::uint32_t significand : {0u, 1u, 0x400000u, 0x7fffffu})
                floats.push_back(FromBits(sign | exponent << 23 | significand));
    // The standard fixes the output of mt19937 for a given seed, so a failing value comes up again
    // on every run and platform.
    std::mt19937 random(20261230);
    for (int i = 0; i < 20000; ++i)
        floats.push_back(FromBits(std::uint32_t(random())));
    return floats;
}

TEST(FloatText, ThePortableFormsWriteWhatTheLibraryWrites) {
    // Only mismatches raise the count, and after ten the reports stop, so a broad failure stays
    // readable. Comparing texts also covers NaN, which would never equal itself as a float.
    int shown = 0;
    for (float f : Floats()) {
        const std::string shortest = portable::ShortestText(f), fixed = portable::ShortestFixedText(f);
        const std::string wantShortest = LibraryText(f, false), wantFixed = LibraryText(f, true);
        if ((shortest != wantShortest || fixed != wantFixed) && shown++ < 10)
            ADD_FAILURE() << "float " << wantShortest << ": portable writes " << shortest << " and " << fixed
                          << ", the library " << wantShortest << " and " << wantFixed;
    }
}

TEST(FloatText, ShortestTextsReadBackToTheSameFloat) {
    struct Case {
        float value;
        const char* shortest;
        const char* fixed;
    };
    // Floats near 123456789 are 8 apart, so the literal becomes 123456792. The fixed form of 1e20
    // likewise spells out the exact integer the float holds, while the shortest form needs only
    // enough digits to identify it.
    const std::vector<Case> cases = {
        {0.1f, "0.1", "0.1"},
        {100.0f, "100", "100"},
        {1e-5f, "1e-05", "0.00001"},
        {1e20f, "1e+20", "100000002004087734272"},
        {123456789.0f, "123456792", "123456792"},
        {-2.5f, "-2.5", "-2.5"},
        {-0.0f, "-0", "-0"},
        {std::numeric_limits<float>::infinity(), "inf", "inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortestText(c.value), c.shortest);
        EXPECT_EQ(ShortestFixedText(c.value), c.fixed);
        EXPECT_EQ(portable::ShortestText(c.value), c.shortest);
        EXPECT_EQ(portable::ShortestFixedText(c.value), c.fixed);
    }
}

TEST(FloatText, ParsingTakesWholeDecimalTextsOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // An empty optional means refused: anything left over after the number, a leading plus or
    // space, or hexadecimal. 1e-310 is accepted as a subnormal double, but 1e400 and 1e-400 are
    // beyond what a double can hold and give no value rather than infinity or zero.
    const std::vector<Case> cases = {
        {"1.5", 1.5},    {"-2", -2.0},       {".5", 0.5},       {"5.", 5.0},  {"1e3", 1000.0},
        {"1E3", 1000.0}, {"1e-310", 1e-310}, {"inf", HUGE_VAL}, {"+1", {}},   {" 1", {}},
        {"1 ", {}},      {"", {}},           {"1e", {}},        {"0x10", {}}, {"-0x1p3", {}},
        {"1.2.3", {}},   {"1e400", {}},      {"1e-400", {}},    {"--1", {}},  {"abc", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDouble(c.text), c.value) << "'" << c.text << "'";
        EXPECT_EQ(portable::ParseDouble(c.text), c.value) << "'" << c.text << "' (portable)";
    }
    // NaN needs its own check because it never compares equal, even to itself. The fallback of 0
    // makes a refusal fail here too.
    EXPECT_TRUE(std::isnan(portable::ParseDouble("nan").value_or(0)));
}

} // namespace
