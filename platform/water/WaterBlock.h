#pragma once
// The water's per-frame shader data in one small fixed block (uniform arrays of uvec4 and vec4 rows), and the
// decoding that the shader does, for checking what it will see.
//
// A ripple slot is two words: its centre as two 16-bit codes over the water's rectangle (a step of
// size / 65535), and its age over the ripple lifetime with its strength, two 16-bit codes. An empty
// or expired slot has strength code 0. Wave phases are plain floats,
// wrapped to 0 … 2π on the CPU so that long runs keep their precision. Shores (what stands in the water,
// the nearest to a point first) are two floats each: the centre as a 12-bit pair over the rectangle
// (a step of size / 4095) and the half size as a pair over kShoreSizes.
#include "platform/core/FloatPacking.h"
#include "platform/water/RippleSlots.h"

#include <array>
#include <cstdint>

namespace platform::water {

class WaterSurface;
class WaterWorld;

struct WaterBlock {
    static constexpr int kShores = 32;
    static constexpr packing::Range kShoreSizes{0, 8}; // metres of a shore's half size; larger is clamped

    std::array<std::uint32_t, 2 * RippleSlots::kCapacity> ripples{}; // uvec4 rows: two slots a row
    std::array<float, 4> wavePhases{};                               // one a wave, the last unused
    std::array<float, 2 * kShores> shores{};                         // vec4 rows: two shores a row
    int shoreCount = 0;
};

// Fills `block` for game time `now` with the water world's ripples and the shores nearest to `near`
// (world x, z: where the camera looks); allocates nothing.
void PackWaterBlock(const WaterSurface& water, const WaterWorld& world, Vec2 near, double now,
                    WaterBlock& block);

struct DecodedRipple {
    Vec2 centre;    // world x, z
    float age;      // seconds
    float strength; // 0 for an empty slot
};
DecodedRipple DecodeRipple(const WaterBlock& block, int slot, const WaterSurface& water, float lifetime);

struct DecodedShore {
    Vec2 centre, halfSize;
};
DecodedShore DecodeShore(const WaterBlock& block, int index, const WaterSurface& water);

} // namespace platform::water
