#pragma once
// The water's per-frame shader data in one small fixed block (a std140 uniform block of uvec4 and vec4
// rows), and the decoding that the shader does, for checking what it will see.
//
// A ripple slot is two words: its centre as two 16-bit codes over the water's rectangle (a step of
// size / 65535), and its age over the ripple lifetime with its strength, two 16-bit codes. An empty
// or expired slot has strength code 0. Colours are 8-bit RGBA words; wave phases are plain floats,
// wrapped to 0 … 2π on the CPU so that long runs keep their precision.
#include "platform/water/RippleSlots.h"

#include <array>
#include <cstdint>

namespace platform::water {

class WaterSurface;

struct WaterBlock {
    std::array<std::uint32_t, 2 * RippleSlots::kCapacity> ripples{}; // uvec4 rows: two slots a row
    std::array<std::uint32_t, 4> colours{};                          // shallow, deep, foam, unused
    std::array<float, 4> wavePhases{};                               // one a wave, the last unused
};

// Fills `block` for game time `now`; allocates nothing.
void PackWaterBlock(const WaterSurface& water, const RippleSlots& ripples, double now, WaterBlock& block);

struct DecodedRipple {
    Vec2 centre;    // world x, z
    float age;      // seconds
    float strength; // 0 for an empty slot
};
DecodedRipple DecodeRipple(const WaterBlock& block, int slot, const WaterSurface& water, float lifetime);

} // namespace platform::water
