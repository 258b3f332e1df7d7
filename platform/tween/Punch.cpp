#include "platform/tween/Punch.h"
#include "platform/core/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::tween {

namespace {

// Turning point i (0-based); the one after the last swing is the start again.
double TurningPoint(int i, int swings, double elasticity) {
    if (i >= swings) return 0;
    const double amplitude = 1 - double(i) / swings;
    return i % 2 == 0 ? amplitude : -elasticity * amplitude;
}

} // namespace

float PunchOffset(float p, int vibrato, float elasticity) {
    const int swings = std::max(1, vibrato);
    const double e = std::clamp(double(elasticity), 0.0, 1.0);
    const double legs = swings + 1;
    const double at = std::clamp(double(p), 0.0, 1.0) * legs;
    const int leg = std::min(int(at), swings);
    const double u = at - leg;
    if (leg == 0) return float(math::Sin(u * std::numbers::pi / 2)); // out of the start at full speed
    const double from = TurningPoint(leg - 1, swings, e);
    const double to = TurningPoint(leg, swings, e);
    const double shape = (1 - math::Cos(u * std::numbers::pi)) / 2;
    return float(from + (to - from) * shape);
}

} // namespace platform::tween
