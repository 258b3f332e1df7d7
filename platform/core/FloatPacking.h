#pragma once
// Packs shader data into few bits, the same way the shaders unpack it, with a stated precision.
//
// Values of a known range are first normalised onto 0 … 1 (below the range gives 0, above it 1, NaN 0),
// then quantised to an n-bit code round(v · (2^n − 1)). Decoding a code gives back the value within
// half a step: MaxError(range, n) = (max − min) / (2^n − 1) / 2; the range's ends come back exactly.
//
// Three containers:
// - PackUnorm2x16 / PackUnorm4x8: 16- or 8-bit codes in one 32-bit word, first value in the lowest
//   bits; bit for bit what GLSL's unpackUnorm2x16 and unpackUnorm4x8 read (ES 3.00 has only the
//   first; a shader reads the second by shifts and masks).
// - PackPair: two 12-bit codes in one float, hi · 4096 + lo, an integer below 2^24 that a 32-bit float
//   (GLSL highp) holds exactly; unpacked by hi = floor(f / 4096), lo = f − hi · 4096.
#include "platform/core/Math.h"

#include <cstdint>

namespace platform::packing {

struct Range {
    float min = 0;
    float max = 1;
};

inline constexpr int kPairBits = 12;

// Half a quantisation step of `bits` over `range`: the largest error of a round trip inside the range.
constexpr float MaxError(Range range, int bits) {
    return (range.max - range.min) / float((1u << bits) - 1) / 2;
}

// 0 … 1 from a value of `range` (clamped; NaN gives 0), and back.
float Normalise(float value, Range range);
float Denormalise(float unit, Range range);

// The n-bit code of a value in 0 … 1 (1 ≤ bits ≤ 24), and back.
std::uint32_t ToUnorm(float unit, int bits);
float FromUnorm(std::uint32_t code, int bits);

std::uint32_t PackUnorm2x16(Vec2 unit);
Vec2 UnpackUnorm2x16(std::uint32_t word);
std::uint32_t PackUnorm4x8(Vec4 unit);
Vec4 UnpackUnorm4x8(std::uint32_t word);

// `a` of range `ra` and `b` of range `rb`, 12 bits each, in one float.
float PackPair(float a, Range ra, float b, Range rb);
Vec2 UnpackPair(float packed, Range ra, Range rb);

} // namespace platform::packing
