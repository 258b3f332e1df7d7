/*
 * Maps linear progress to eased progress with one formula per curve family. Evaluate settles the
 * ends and Linear itself, splits any other enumerator into a family and a shape, and Shaped builds
 * the out and in-out forms by mirroring In. The order of Ease, of Family and of the name table
 * must therefore stay in step.
 */
#include "platform/tween/Ease.h"
#include "platform/core/PortableMath.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace platform::tween {

namespace {

enum class Family { Linear, Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce, Flash };
enum class Shape { In, Out, InOut };

// Flash has to stay the last family: 1 + 3 * 11 = 34 curves. A curve added to only one of the
// enumerations stops the build here.
static_assert(kEaseCount == 1 + 3 * std::size_t(Family::Flash));

constexpr double kBack = 1.70158;
constexpr double kFlashRate = 6;

// Four parabolas that meet at height 1. As n = d * d, the first reaches 1 at t = 1 / d, where the
// second starts at 0.25 + 0.75 = 1; the last ends at 1 for t = 1.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    auto arc = [&](double centre, double floor) { return n * (t - centre) * (t - centre) + floor; };
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return arc(1.5 / d, 0.75);
    if (t < 2.5 / d) return arc(2.25 / d, 0.9375);
    return arc(2.625 / d, 0.984375);
}

// The "in" member of each family; out and in-out are derived from it.
double In(Family family, double t) {
    switch (family) {
    case Family::Linear:
        return t;
    case Family::Sine:
        return 1 - math::Cos(t * std::numbers::pi / 2);
    case Family::Quad:
        return t * t;
    case Family::Cubic:
        return t * t * t;
    case Family::Quart:
        return t * t * t * t;
    case Family::Quint:
        return t * t * t * t * t;
    case Family::Expo:
        return math::Exp2(10 * t - 10);
    case Family::Circ:
        return 1 - std::sqrt(1 - t * t);
    case Family::Back:
        return t * t * ((kBack + 1) * t - kBack);
    case Family::Elastic:
        return -math::Exp2(10 * t - 10) * math::Sin((10 * t - 10.75) * (2 * std::numbers::pi / 3));
    case Family::Bounce:
        return 1 - OutBounce(1 - t);
    case Family::Flash:
        return math::Expm1(kFlashRate * t) / math::Expm1(kFlashRate);
    }
    return t;
}

// Out is In turned half a turn about the centre; in-out joins a half-size copy of each at (0.5,
// 0.5). For Quad at t = 0.75 the last case gives 1 - 0.25 / 2 = 0.875.
double Shaped(Family family, Shape shape, double t) {
    switch (shape) {
    case Shape::In:
        return In(family, t);
    case Shape::Out:
        return 1 - In(family, 1 - t);
    case Shape::InOut:
        return t < 0.5 ? In(family, 2 * t) / 2 : 1 - In(family, 2 - 2 * t) / 2;
    }
    return t;
}

} // namespace

// A NaN fails the first test as well and yields 0.
float Evaluate(Ease ease, float t) {
    // The ends are exact by definition; the formulas meet them within rounding.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    // After Linear the enumerators come in families of three: in, out, in-out.
    const int index = int(ease) - 1;
    // OutQuad is enumerator 5, so index is 4: family 1 + 4 / 3 = 2 (Quad), shape 4 % 3 = 1 (Out).
    const auto family = Family(1 + index / 3);
    const auto shape = Shape(index % 3);
    return float(Shaped(family, shape, t));
}

std::string_view EaseName(Ease ease) {
    static constexpr std::string_view kNames[] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce", "InFlash",   "OutFlash",  "InOutFlash",
    };
    static_assert(std::size(kNames) == kEaseCount);
    const auto i = std::size_t(ease);
    return i < kEaseCount ? kNames[i] : "?";
}

} // namespace platform::tween
