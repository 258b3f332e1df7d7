#include "platform/camera/BumpSpring.h"
#include "platform/core/PortableMath.h"

#include "platform/core/Math.h"

#include <cmath>

namespace platform {

namespace {
constexpr float kLeastRatio = 0.01f;
// Above this the damped frequency is too small to divide by: treat the spring as critically damped.
constexpr float kCritical = 0.9999f;
} // namespace

float BumpSpring::omega() const {
    return float(kTwoPi) * std::max(frequency, 0.0f);
}

float BumpSpring::ratio() const {
    return std::clamp(dampingRatio, kLeastRatio, 1.0f);
}

float BumpSpring::PeakTime() const {
    const float w = omega(), z = ratio();
    if (w <= 0) return 0;
    if (z >= kCritical) return 1 / w;
    const float wd = w * std::sqrt(1 - z * z);
    return math::Atan2(std::sqrt(1 - z * z), z) / wd;
}

float BumpSpring::PeakPerVelocity() const {
    const float w = omega(), z = ratio();
    if (w <= 0) return 0;
    // From rest with velocity 1: x(t) = e^(−zwt) sin(wd t) / wd, or t e^(−wt) when critical.
    const float t = PeakTime();
    if (z >= kCritical) return t * math::Exp(-w * t);
    const float wd = w * std::sqrt(1 - z * z);
    return math::Exp(-z * w * t) * math::Sin(wd * t) / wd;
}

float BumpSpring::SettleTime(float fraction) const {
    const float w = omega(), z = ratio();
    if (w <= 0 || fraction <= 0) return 0;
    if (z >= kCritical) {
        // t e^(−wt) = fraction · 1 / (w e): with u = wt, u = 1 − ln(fraction) + ln(u), a fixed point that
        // the iteration reaches from any u > 1.
        float u = 2 - math::Log(fraction);
        for (int i = 0; i < 32; ++i)
            u = 1 - math::Log(fraction) + math::Log(u);
        return u / w;
    }
    // |x(t)| ≤ e^(−zwt) / wd per unit velocity.
    const float wd = w * std::sqrt(1 - z * z);
    return std::max(0.0f, math::Log(1 / (wd * fraction * PeakPerVelocity())) / (z * w));
}

void BumpSpring::Bump(Vec3 peak) {
    if (!active()) return;
    velocity_ += peak / PeakPerVelocity();
}

void BumpSpring::Advance(float dt) {
    const float w = omega();
    if (w <= 0 || dt <= 0) return;
    const float z = ratio();
    const float decay = math::Exp(-z * w * dt);
    const Vec3 x0 = offset_, v0 = velocity_;
    if (z >= kCritical) {
        offset_ = decay * (x0 + (v0 + w * x0) * dt);
        velocity_ = decay * (v0 - w * (v0 + w * x0) * dt);
        return;
    }
    const float wd = w * std::sqrt(1 - z * z);
    const float c = math::Cos(wd * dt), s = math::Sin(wd * dt);
    offset_ = decay * (x0 * c + (v0 + z * w * x0) * (s / wd));
    velocity_ = decay * (v0 * c - (w * x0 + z * v0) * (w * s / wd));
}

} // namespace platform
