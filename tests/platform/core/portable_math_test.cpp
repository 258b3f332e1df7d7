// The portable maths: float forms that round to the nearest float of the true value (as read from the
// host's long double functions), double forms within two units of the last place, the exact cases a
// caller relies on, and the C library's answers at zeros, infinities and NaN; and the rotations built
// on them.
#include "platform/core/Math.h"
#include "platform/core/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace platform::math {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Distance in representable values (0: the same number).
std::int64_t UnitsApart(double a, double b) {
    std::int64_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    if (x < 0) x = std::numeric_limits<std::int64_t>::min() - x;
    if (y < 0) y = std::numeric_limits<std::int64_t>::min() - y;
    return x > y ? x - y : y - x;
}

std::int64_t UnitsApart(float a, float b) {
    std::int32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    if (x < 0) x = std::numeric_limits<std::int32_t>::min() - x;
    if (y < 0) y = std::numeric_limits<std::int32_t>::min() - y;
    return std::int64_t(x) > y ? std::int64_t(x) - y : std::int64_t(y) - x;
}

struct Case {
    std::string name;
    std::function<double(double)> ours;
    std::function<float(float)> oursFloat;
    std::function<long double(long double)> truth;
    double from, to;
    // Of the double form, in units of the last place: asin and acos lose a little in √(1 − x²), and pow
    // about one unit per unit of |y ln x|.
    int doubleUnits = 2;
};

// Second arguments that are floats, so that all three forms take the same number.
constexpr float kA = 0.7f, kB = 0.3f, kC = 1.7f;

std::vector<Case> Cases() {
    return {
        {"sin", [](double x) { return Sin(x); }, [](float x) { return Sin(x); }, sinl, -40, 40},
        {"cos", [](double x) { return Cos(x); }, [](float x) { return Cos(x); }, cosl, -40, 40},
        {"tan", [](double x) { return Tan(x); }, [](float x) { return Tan(x); }, tanl, -1.55, 1.55},
        {"asin", [](double x) { return Asin(x); }, [](float x) { return Asin(x); }, asinl, -1, 1, 4},
        {"acos", [](double x) { return Acos(x); }, [](float x) { return Acos(x); }, acosl, -1, 1, 4},
        {"atan", [](double x) { return Atan(x); }, [](float x) { return Atan(x); }, atanl, -30, 30},
        {"atan2 (y, 0.7)", [](double y) { return Atan2(y, double(kA)); },
         [](float y) { return Atan2(y, kA); }, [](long double y) { return atan2l(y, kA); }, -5, 5},
        {"atan2 (0.3, x)", [](double x) { return Atan2(double(kB), x); },
         [](float x) { return Atan2(kB, x); }, [](long double x) { return atan2l(kB, x); }, -5, 5, 3},
        {"exp", [](double x) { return Exp(x); }, [](float x) { return Exp(x); }, expl, -80, 80},
        {"exp2", [](double x) { return Exp2(x); }, [](float x) { return float(Exp2(double(x))); }, exp2l, -30,
         30},
        {"expm1", [](double x) { return Expm1(x); }, [](float x) { return float(Expm1(double(x))); }, expm1l,
         -3, 8},
        {"log", [](double x) { return Log(x); }, [](float x) { return Log(x); }, logl, 1e-5, 1e5},
        {"pow (10, y)", [](double y) { return Pow(10.0, y); }, [](float y) { return Pow(10.0f, y); },
         [](long double y) { return powl(10.0L, y); }, -12, 3.5, 40},
        {"hypot (x, 1.7)", [](double x) { return double(Hypot(float(x), kC)); },
         [](float x) { return Hypot(x, kC); }, [](long double x) { return hypotl(x, kC); }, -50, 50},
    };
}

TEST(PortableMath, FloatFormsRoundTheTrueValueToTheNearestFloat) {
    for (const Case& c : Cases()) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> pick(float(c.from), float(c.to));
        int inexact = 0, worst = 0;
        constexpr int kSamples = 100000;
        for (int i = 0; i < kSamples; ++i) {
            const float x = pick(random);
            const float ours = c.oursFloat(x), truth = float(c.truth(x));
            const auto apart = int(UnitsApart(ours, truth));
            inexact += apart != 0;
            worst = std::max(worst, apart);
        }
        // Rounding the reference from long double to float may itself be a unit out, very rarely.
        EXPECT_LE(worst, 1) << c.name;
        EXPECT_LE(inexact, kSamples / 10000) << c.name << ": " << inexact << " of " << kSamples;
    }
}

TEST(PortableMath, DoubleFormsStayWithinTwoUnitsOfTheLastPlace) {
    for (const Case& c : Cases()) {
        if (c.name.starts_with("hypot")) continue; // a float function only
        std::mt19937 random(11);
        std::uniform_real_distribution<double> pick(c.from, c.to);
        std::int64_t worst = 0;
        for (int i = 0; i < 100000; ++i) {
            const double x = pick(random);
            worst = std::max(worst, UnitsApart(c.ours(x), double(c.truth(x))));
        }
        EXPECT_LE(worst, c.doubleUnits) << c.name;
    }
}

TEST(PortableMath, ExactCasesAreExact) {
    EXPECT_EQ(Pow(2.0, 6), 64.0);
    EXPECT_EQ(Pow(2.0, -3), 0.125);
    EXPECT_EQ(Pow(3.0, 4), 81.0);
    EXPECT_EQ(Pow(-2.0, 3), -8.0);
    EXPECT_EQ(Pow(10.0f, 0.0f), 1.0f);
    EXPECT_EQ(Exp2(-10.0), 1.0 / 1024);
    EXPECT_EQ(Exp2(52.0), 0x1p52);
    EXPECT_EQ(Exp(0.0), 1.0);
    EXPECT_EQ(Log(1.0), 0.0);
    EXPECT_EQ(Cos(0.0), 1.0);
    EXPECT_EQ(Sin(0.0), 0.0);
    EXPECT_EQ(Acos(1.0), 0.0);
    EXPECT_EQ(Hypot(3.0f, 4.0f), 5.0f);
    // Small arguments: sin x = tan x = atan x = x once x² is below half an ulp.
    EXPECT_EQ(Sin(1e-9), 1e-9);
    EXPECT_EQ(Tan(-1e-9), -1e-9);
    EXPECT_EQ(Atan(1e-9), 1e-9);
    // tan 30° of a float angle, the camera's half field of view: the correctly rounded float.
    EXPECT_EQ(Tan(30.0f * (3.14159265358979323846f / 180.0f)), 0x1.279a74p-1f);
}

TEST(PortableMath, ZerosInfinitiesAndNaNAnswerAsTheCLibraryDoes) {
    const double args[] = {0.0, -0.0, kInf, -kInf, kNaN};
    auto same = [](double ours, double library) {
        if (std::isnan(library)) return std::isnan(ours);
        return ours == library && std::signbit(ours) == std::signbit(library);
    };
    for (const double y : args) {
        for (const double x : {0.0, -0.0, 1.0, -1.0, kInf, -kInf, kNaN}) {
            EXPECT_TRUE(same(Atan2(y, x), std::atan2(y, x))) << "atan2(" << y << ", " << x << ")";
            EXPECT_TRUE(same(Atan2(x, y), std::atan2(x, y))) << "atan2(" << x << ", " << y << ")";
        }
        EXPECT_TRUE(same(Sin(y), std::sin(y))) << "sin " << y;
        EXPECT_TRUE(same(Tan(y), std::tan(y))) << "tan " << y;
        EXPECT_TRUE(same(Atan(y), std::atan(y))) << "atan " << y;
        EXPECT_TRUE(same(Exp(y), std::exp(y))) << "exp " << y;
        EXPECT_TRUE(same(Log(y), std::log(y))) << "log " << y;
        EXPECT_TRUE(same(Asin(y), std::asin(y))) << "asin " << y;
    }
    EXPECT_TRUE(std::isnan(Cos(kInf)));
    EXPECT_TRUE(std::isnan(Asin(1.5)));
    EXPECT_TRUE(std::isnan(Pow(-2.0, 0.5)));
    EXPECT_EQ(Exp(1000.0), kInf);
    EXPECT_EQ(Exp(-1000.0), 0.0);
    EXPECT_EQ(Expm1(-100.0), -1.0);
    // Angles past the exact reduction are still a sine, whatever the platform.
    EXPECT_LE(std::abs(Sin(1e12)), 1.0);
    EXPECT_LE(std::abs(Cos(-3e9)), 1.0);
}

// fmod is exact, so ours must give the C library's bits: the sign of a zero, a dividend below the
// divisor, exact multiples, far-apart exponents, subnormals and the special values.
TEST(PortableMath, FmodGivesTheCLibrarysBits) {
    const double denormal = std::numeric_limits<double>::denorm_min();
    const double largest = std::numeric_limits<double>::max();
    const double pairs[][2] = {
        {7.5, 2},
        {-7.5, 2},
        {7.5, -2},
        {6, 3},
        {-6, 3},
        {0.0, 1},
        {-0.0, 1},
        {0.5, 1},
        {1, 1},
        {0x1.fffffffffffffp0, 0x1.0000000000001p0},
        {0x1.0000000000001p0, 0x1.fffffffffffffp0},
        {1e300, 0.1},
        {largest, 3},
        {largest, 0x1.fffffffffffffp-1022},
        {3 * denormal, 2 * denormal},
        {1e-310, 1e-300},
        {5e-324, 1},
        {1e-300, 1e-310},
        {600.25, 360},
        {2e7, 2 * 3.141592653589793},
        {1, 0.0},
        {1, -0.0},
        {kInf, 2},
        {-kInf, 2},
        {2, kInf},
        {-2, -kInf},
        {kNaN, 2},
        {2, kNaN},
    };
    for (const auto& [x, y] : pairs) {
        const double ours = Fmod(x, y), library = std::fmod(x, y);
        if (std::isnan(library))
            EXPECT_TRUE(std::isnan(ours)) << "fmod(" << x << ", " << y << ")";
        else
            EXPECT_TRUE(ours == library && std::signbit(ours) == std::signbit(library))
                << "fmod(" << x << ", " << y << ") = " << library << ", ours " << ours;
    }
    // Quotients of every size, with random mantissas and signs, in double and float.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(1, 2);
    std::uniform_int_distribution<int> exponent(-60, 60);
    for (int i = 0; i < 200000; ++i) {
        const double x = std::ldexp(mantissa(random), exponent(random)) * (i & 1 ? -1 : 1);
        const double y = std::ldexp(mantissa(random), exponent(random)) * (i & 2 ? -1 : 1);
        ASSERT_EQ(UnitsApart(Fmod(x, y), std::fmod(x, y)), 0) << "fmod(" << x << ", " << y << ")";
        ASSERT_EQ(UnitsApart(Fmod(float(x), float(y)), std::fmod(float(x), float(y))), 0)
            << "fmodf(" << float(x) << ", " << float(y) << ")";
    }
}

// glm::slerp's results, which the native runs were recorded with, within a float's rounding.
TEST(PortableRotations, SlerpFollowsTheShortestArcAsGlmDoes) {
    const Quat a = AngleAxis(20, {0, 1, 0}), b = AngleAxis(170, {1, 1, 0});
    for (const Quat to : {b, -b, a}) {
        for (const float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
            const Quat ours = Slerp(a, to, t), theirs = glm::slerp(a, to, t);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(ours[i], theirs[i], 1e-6f) << "t " << t;
        }
    }
    const Quat half = Slerp(IdentityQuat(), AngleAxis(90, {0, 0, 1}), 0.5f);
    const Vec3 turned = half * Vec3(1, 0, 0);
    EXPECT_NEAR(turned.x, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(turned.y, std::sqrt(0.5f), 1e-6f);
}

TEST(PortableRotations, TurnAboutIsGlmsAngleAxis) {
    for (const float radians : {0.0f, 0.3f, -2.0f, 3.14159f, 10.0f}) {
        const Vec3 axis = glm::normalize(Vec3(0.2f, -1, 0.5f));
        const Quat ours = TurnAbout(axis, radians), theirs = glm::angleAxis(radians, axis);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(ours[i], theirs[i], 1e-6f) << radians;
    }
}

} // namespace
} // namespace platform::math
