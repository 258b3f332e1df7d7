/*
 * Turns floats into integer codes and back. Packing clamps a value onto 0 … 1, rounds it to a code
 * and shifts the codes into place; unpacking takes the same steps in reverse. Both directions
 * scale by MaxCode, so they must be given the same ranges.
 */
#include "platform/core/FloatPacking.h"

#include <cmath>

namespace platform::packing {

namespace {
constexpr float kPairScale = float(1u << kPairBits);

float MaxCode(int bits) {
    return float((1u << bits) - 1);
}
} // namespace

float Normalise(float value, Range range) {
    const float span = range.max - range.min;
    // Written as a negation so that a NaN span, like an empty or reversed range, gives 0.
    if (!(span > 0)) return 0;
    const float unit = (value - range.min) / span;
    return std::isnan(unit) ? 0.0f : Clamp01(unit);
}

float Denormalise(float unit, Range range) {
    // Exact at both ends: a code of 0 or of the top gives min or max, not a rounding of them.
    if (unit <= 0) return range.min;
    if (unit >= 1) return range.max;
    return range.min + (range.max - range.min) * unit;
}

std::uint32_t ToUnorm(float unit, int bits) {
    const float v = std::isnan(unit) ? 0.0f : Clamp01(unit);
    // lround takes halves away from zero: 0.5 in 8 bits is 127.5, which gives code 128.
    return std::uint32_t(std::lround(v * MaxCode(bits)));
}

float FromUnorm(std::uint32_t code, int bits) {
    return float(code) / MaxCode(bits);
}

std::uint32_t PackUnorm2x16(Vec2 unit) {
    return ToUnorm(unit.x, 16) | ToUnorm(unit.y, 16) << 16;
}

Vec2 UnpackUnorm2x16(std::uint32_t word) {
    return {FromUnorm(word & 0xFFFFu, 16), FromUnorm(word >> 16, 16)};
}

std::uint32_t PackUnorm4x8(Vec4 unit) {
    return ToUnorm(unit.x, 8) | ToUnorm(unit.y, 8) << 8 | ToUnorm(unit.z, 8) << 16 | ToUnorm(unit.w, 8) << 24;
}

Vec4 UnpackUnorm4x8(std::uint32_t word) {
    return {FromUnorm(word & 0xFFu, 8), FromUnorm(word >> 8 & 0xFFu, 8), FromUnorm(word >> 16 & 0xFFu, 8),
            FromUnorm(word >> 24, 8)};
}

float PackPair(float a, Range ra, float b, Range rb) {
    const std::uint32_t hi = ToUnorm(Normalise(a, ra), kPairBits);
    const std::uint32_t lo = ToUnorm(Normalise(b, rb), kPairBits);
    return float(hi << kPairBits | lo);
}

Vec2 UnpackPair(float packed, Range ra, Range rb) {
    // Dividing by a power of two is exact here, so floor finds the right code: 1 and 0.5, both of
    // range 0 … 1, pack to 4095 · 4096 + 2048 = 16775168; the quotient 4095.5 gives hi 4095,
    // leaving lo 2048.
    const float hi = std::floor(packed / kPairScale);
    const float lo = packed - hi * kPairScale;
    return {Denormalise(hi / MaxCode(kPairBits), ra), Denormalise(lo / MaxCode(kPairBits), rb)};
}

} // namespace platform::packing
