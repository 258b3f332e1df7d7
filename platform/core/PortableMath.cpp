#include "platform/core/PortableMath.h"

#include "platform/core/BitCast.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

// The small helpers are inlined even in size-optimised code, where they would be calls in the hottest loops.
// Each function reduces its argument exactly, or nearly so, with constants split into parts whose
// products are exact, and sums a Taylor series long enough that what it leaves out is far below a
// double's last place; the small correction is added to the exact leading term last, so the result is
// within about half a unit of the double's last place, far inside what rounding to float keeps.
namespace platform::math {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// π/2 in three parts, the first two of 33 bits, so that k × each of them is exact for |k| < 2^20.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kHalfPiLo = 0x1.1a62633145c07p-54; // π/2 − kHalfPi
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kPiLo = 0x1.1a62633145c07p-53;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kSixthPi = 0x1.0c152382d7366p-1;
constexpr double kSixthPiLo = -0x1.ee6913347c2a6p-55;
constexpr double kSqrt3 = 0x1.bb67ae8584caap+0;
constexpr double kTanTwelfthPi = 0x1.126145e9ecd56p-2; // 2 − √3
// Beyond this the reduction by π/2 in parts is no longer exact; larger angles are first taken modulo
// 2π (as a double), which fmod does exactly: portable, if no longer the true sine of the argument.
constexpr double kLargestReducedExactly = 0x1p19;
// ln 2 with 42 bits, so that k × it is exact for every double's exponent k, and the rest.
constexpr double kLn2Hi = 0x1.62e42fefa38p-1;
constexpr double kLn2Lo = 0x1.ef35793c7673p-45;
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kLn2Rest = 0x1.abc9e3b39803fp-56; // ln 2 − kLn2
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
constexpr double kSqrtHalf = 0x1.6a09e667f3bcdp-1;
constexpr double kExpOverflow = 0x1.62e42fefa39efp+9;   // ln of the largest double
constexpr double kExpUnderflow = -0x1.74910d52d3051p+9; // ln of half the smallest subnormal
constexpr double kTiny = 0x1p-27;                       // below this, sin x, tan x and atan x round to x

// Exact for n ≤ 22: the factorials' odd parts fit in 53 bits, so one division rounds once.
constexpr double InverseFactorial(int n) {
    double f = 1;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return 1 / f;
}

// c[0] + z (c[1] + z (c[2] + …)), unrolled so that the coefficients become constants in the code: a
// size-optimised build would otherwise keep the loop, and one function for every length, as a call.
template <std::size_t N, std::size_t... I>
[[gnu::always_inline]] inline double HornerSteps(const std::array<double, N>& c, double z,
                                                 std::index_sequence<I...>) {
    double p = c[N - 1];
    ((p = p * z + c[N - 2 - I]), ...);
    return p;
}

template <std::size_t N>
[[gnu::always_inline]] inline double Horner(const std::array<double, N>& c, double z) {
    return HornerSteps(c, z, std::make_index_sequence<N - 1>());
}

// (sin x − x) / x³ as a series in x²: −1/3! + x²/5! − …
constexpr std::array<double, 8> kSinTail = [] {
    std::array<double, 8> c{};
    for (int i = 0; i < 8; ++i)
        c[i] = (i % 2 ? 1 : -1) * InverseFactorial(3 + 2 * i);
    return c;
}();
// (cos x − 1 + x²/2) / x⁴: 1/4! − x²/6! + …
constexpr std::array<double, 8> kCosTail = [] {
    std::array<double, 8> c{};
    for (int i = 0; i < 8; ++i)
        c[i] = (i % 2 ? -1 : 1) * InverseFactorial(4 + 2 * i);
    return c;
}();
// (atan x − x) / x³: −1/3 + x²/5 − …
constexpr std::array<double, 16> kAtanTail = [] {
    std::array<double, 16> c{};
    for (int i = 0; i < 16; ++i)
        c[i] = (i % 2 ? 1.0 : -1.0) / (3 + 2 * i);
    return c;
}();
// (eˣ − 1 − x − x²/2) / x³: 1/3! + x/4! + …
constexpr std::array<double, 11> kExpTail = [] {
    std::array<double, 11> c{};
    for (int i = 0; i < 11; ++i)
        c[i] = InverseFactorial(3 + i);
    return c;
}();
// (eˣ − 1 − x) / x² for small x: 1/2! + x/3! + …
constexpr std::array<double, 16> kExpm1Tail = [] {
    std::array<double, 16> c{};
    for (int i = 0; i < 16; ++i)
        c[i] = InverseFactorial(2 + i);
    return c;
}();
// ln((1 + s) / (1 − s)) = 2s + s R(s²), R(z) = z (2/3 + z 2/5 + …)
constexpr std::array<double, 11> kLogTail = [] {
    std::array<double, 11> c{};
    for (int i = 0; i < 11; ++i)
        c[i] = 2.0 / (3 + 2 * i);
    return c;
}();

// The nearest whole number (ties to even) for |v| < 2^51, as a double: adding 1.5 × 2^52 leaves no
// bits below the units (the C library's floor would be a call on plain x86-64).
[[gnu::always_inline]] inline double Nearest(double v) {
    constexpr double kShift = 0x1.8p52;
    return (v + kShift) - kShift;
}

// x × 2^k, exact while the result is a normal double (as ldexp, without the call).
[[gnu::always_inline]] inline double Scaled(double x, int k) {
    auto power = [](int e) { return BitCast<double>(std::uint64_t(1023 + e) << 52); };
    if (k > 1023) return x * power(1023) * power(k - 1023);
    if (k < -1022) return x * power(-1022) * power(k + 1022);
    return x * power(k);
}

struct TwoParts {
    double hi, lo;
};

// a + b as the rounded sum and its exact error.
[[gnu::always_inline]] inline TwoParts TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a × b as the rounded product and its exact error, without a fused multiply-add.
[[gnu::always_inline]] inline TwoParts TwoProduct(double a, double b) {
    auto split = [](double v) {
        const double c = 0x1.0000002p+27 * v; // 2^27 + 1
        const double high = c - (c - v);
        return TwoParts{high, v - high};
    };
    const TwoParts x = split(a), y = split(b);
    const double p = a * b;
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// x = k π/2 + hi + lo with |hi + lo| ≤ π/4 (and a hair), k's last two bits in `quadrant`.
struct Reduced {
    double hi, lo;
    int quadrant;
};

[[gnu::always_inline]] inline Reduced ReduceByHalfPi(double x) {
    if (std::abs(x) <= kQuarterPi) return {x, 0, 0};
    if (!(std::abs(x) < kLargestReducedExactly)) x = Fmod(x, 2 * kPi);
    const double k = Nearest(x * kTwoOverPi);
    const TwoParts first = TwoSum(x - k * kHalfPi1, -(k * kHalfPi2));
    const TwoParts r = TwoSum(first.hi, first.lo - k * kHalfPi3);
    return {r.hi, r.lo, int(std::int64_t(k) & 3)};
}

// sin(hi + lo) and cos(hi + lo) for |hi| ≤ π/4 and lo far below hi's last place.
[[gnu::always_inline]] inline double SinKernel(double hi, double lo) {
    const double z = hi * hi;
    return hi + (lo * (1 - 0.5 * z) + hi * z * Horner(kSinTail, z));
}

[[gnu::always_inline]] inline double CosKernel(double hi, double lo) {
    const TwoParts z = TwoProduct(hi, hi);
    const double half = 0.5 * z.hi;
    const double w = 1 - half;
    const double tail = z.hi * z.hi * Horner(kCosTail, z.hi);
    return w + (((1 - w) - half) + (tail - (0.5 * z.lo + hi * lo)));
}

// e^(hi + lo) for |hi| ≤ ln 2 / 2 (and a hair), lo far below hi's last place.
[[gnu::always_inline]] inline double ExpKernel(double hi, double lo) {
    const TwoParts r = TwoSum(hi, lo);
    const double z = r.hi * r.hi;
    const double tail = 0.5 * z + r.hi * z * Horner(kExpTail, r.hi);
    return 1 + (r.hi + (tail + r.lo * (1 + r.hi)));
}

// atan x for 0 ≤ x ≤ 1: below tan(π/12) by its series, above it as π/6 + atan((x√3 − 1) / (x + √3)).
[[gnu::always_inline]] inline double AtanSeries(double x) {
    const double z = x * x;
    return x + x * z * Horner(kAtanTail, z);
}

double AtanUpToOne(double x) {
    if (x <= kTanTwelfthPi) return AtanSeries(x);
    return kSixthPi + (AtanSeries((x * kSqrt3 - 1) / (x + kSqrt3)) + kSixthPiLo);
}

} // namespace

double Sin(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::abs(x) < kTiny) return x;
    const Reduced r = ReduceByHalfPi(x);
    switch (r.quadrant) {
    case 0:
        return SinKernel(r.hi, r.lo);
    case 1:
        return CosKernel(r.hi, r.lo);
    case 2:
        return -SinKernel(r.hi, r.lo);
    default:
        return -CosKernel(r.hi, r.lo);
    }
}

double Cos(double x) {
    if (!std::isfinite(x)) return x - x;
    const Reduced r = ReduceByHalfPi(x);
    switch (r.quadrant) {
    case 0:
        return CosKernel(r.hi, r.lo);
    case 1:
        return -SinKernel(r.hi, r.lo);
    case 2:
        return -CosKernel(r.hi, r.lo);
    default:
        return SinKernel(r.hi, r.lo);
    }
}

double Tan(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::abs(x) < kTiny) return x;
    const Reduced r = ReduceByHalfPi(x);
    const double s = SinKernel(r.hi, r.lo), c = CosKernel(r.hi, r.lo);
    return r.quadrant % 2 ? -c / s : s / c;
}

double Atan(double x) {
    if (std::isnan(x)) return x;
    const double a = std::abs(x);
    if (a < kTiny) return x;
    const double angle = a > 1 ? kHalfPi - (AtanUpToOne(1 / a) - kHalfPiLo) : AtanUpToOne(a);
    return std::copysign(angle, x);
}

double Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (y == 0) return x > 0 || (x == 0 && !std::signbit(x)) ? y : std::copysign(kPi, y);
    if (x == 0) return std::copysign(kHalfPi, y);
    if (std::isinf(x)) {
        if (std::isinf(y)) return std::copysign(x > 0 ? kQuarterPi : 3 * kQuarterPi, y);
        return std::copysign(x > 0 ? 0.0 : kPi, y);
    }
    if (std::isinf(y)) return std::copysign(kHalfPi, y);
    const double ax = std::abs(x), ay = std::abs(y);
    double angle = ay <= ax ? AtanUpToOne(ay / ax) : kHalfPi - (AtanUpToOne(ax / ay) - kHalfPiLo);
    if (x < 0) angle = kPi - (angle - kPiLo);
    return std::copysign(angle, y);
}

double Asin(double x) {
    return Atan2(x, std::sqrt((1 - x) * (1 + x)));
}

double Acos(double x) {
    return Atan2(std::sqrt((1 - x) * (1 + x)), x);
}

double Exp(double x) {
    if (std::isnan(x)) return x;
    if (x > kExpOverflow) return kInf;
    if (x < kExpUnderflow) return 0;
    const double k = Nearest(x * kInvLn2);
    return Scaled(ExpKernel(x - k * kLn2Hi, -(k * kLn2Lo)), int(k));
}

double Exp2(double x) {
    if (std::isnan(x)) return x;
    if (x >= 1024) return kInf;
    if (x < -1075) return 0;
    const double k = Nearest(x);
    const double f = x - k; // exact
    const TwoParts r = TwoProduct(f, kLn2);
    return Scaled(ExpKernel(r.hi, r.lo + f * kLn2Rest), int(k));
}

double Expm1(double x) {
    if (std::isnan(x)) return x;
    if (std::abs(x) <= 0.5) return x + x * x * Horner(kExpm1Tail, x);
    if (x < -40) return -1; // e^−40 is below half of −1's last place
    return Exp(x) - 1;
}

double Log(double x) {
    if (std::isnan(x) || x < 0) return kNaN;
    if (x == 0) return -kInf;
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < kSqrtHalf) {
        m *= 2;
        --e;
    }
    // ln m = ln(1 + f) = f − (f²/2 − s (f²/2 + R(s²))), s = f / (2 + f)
    const double f = m - 1; // exact
    const double s = f / (2 + f);
    const double z = s * s;
    const double halfSquare = 0.5 * f * f;
    const double k = e;
    return k * kLn2Hi - ((halfSquare - (s * (halfSquare + z * Horner(kLogTail, z)) + k * kLn2Lo)) - f);
}

double Pow(double x, double y) {
    if (y == 0 || x == 1) return 1;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool whole = std::isfinite(y) && y == std::floor(y);
    if (whole && std::abs(y) <= 64) {
        // By squaring: exact for powers of two, and for small whole powers of small whole numbers.
        auto n = std::int64_t(std::abs(y));
        double base = x, power = 1;
        for (; n > 0; n >>= 1, base *= base)
            if (n & 1) power *= base;
        return y < 0 ? 1 / power : power;
    }
    if (x < 0) {
        if (!whole) return kNaN;
        const double magnitude = Pow(-x, y);
        return Fmod(y, 2.0) != 0 ? -magnitude : magnitude;
    }
    if (x == 0) return y > 0 ? 0 : kInf;
    if (std::isinf(x)) return y > 0 ? kInf : 0;
    return Exp(y * Log(x));
}

double Fmod(double x, double y) {
    constexpr std::uint64_t kMantissa = (std::uint64_t(1) << 52) - 1;
    const double ax = std::abs(x), ay = std::abs(y);
    // NaN, an infinite dividend, a zero, subnormal or infinite divisor: rare, and the library's answer.
    if (!(ax <= std::numeric_limits<double>::max()) || !(ay >= std::numeric_limits<double>::min()) ||
        !(ay <= std::numeric_limits<double>::max()))
        return std::fmod(x, y);
    if (ax < ay) return x;
    const std::uint64_t divisor = BitCast<std::uint64_t>(ay) & kMantissa;
    double rest = ax;
    while (rest >= ay) {
        // The divisor moved to the rest's binary place, or the one below where it would exceed the
        // rest: more than half the rest and not above it, so the subtraction is exact.
        std::uint64_t place = BitCast<std::uint64_t>(rest) >> 52;
        if (divisor > (BitCast<std::uint64_t>(rest) & kMantissa)) --place;
        rest -= BitCast<double>(place << 52 | divisor);
    }
    return std::copysign(rest, x);
}

float Hypot(float x, float y) {
    const double dx = x, dy = y;
    return float(std::sqrt(dx * dx + dy * dy));
}

} // namespace platform::math
