#include "platform/water/WaterBlock.h"

#include "platform/core/FloatPacking.h"
#include "platform/water/WaterSurface.h"

namespace platform::water {

namespace {
Vec4 Rgba(Color c) {
    return {c.r, c.g, c.b, c.a};
}
} // namespace

void PackWaterBlock(const WaterSurface& water, const RippleSlots& ripples, double now, WaterBlock& block) {
    const Vec2 low = water.minCorner(), high = water.maxCorner();
    const packing::Range xs{low.x, high.x}, zs{low.y, high.y}, ages{0, ripples.lifetime()};
    for (int i = 0; i < RippleSlots::kCapacity; ++i) {
        const Ripple& r = ripples.slot(i);
        if (!ripples.IsLive(i, now)) {
            block.ripples[2 * i] = block.ripples[2 * i + 1] = 0;
            continue;
        }
        const float age = float(now - r.startTime);
        block.ripples[2 * i] =
            packing::PackUnorm2x16({packing::Normalise(r.centre.x, xs), packing::Normalise(r.centre.y, zs)});
        // A live ripple never packs to strength code 0, which marks an empty slot.
        const float strength = std::max(r.strength, packing::FromUnorm(1, 16));
        block.ripples[2 * i + 1] = packing::PackUnorm2x16({packing::Normalise(age, ages), strength});
    }
    block.colours = {packing::PackUnorm4x8(Rgba(water.shallowColor)),
                     packing::PackUnorm4x8(Rgba(water.deepColor)),
                     packing::PackUnorm4x8(Rgba(water.foamColor)), 0};
    for (int i = 0; i < WaterSurface::kWaves; ++i)
        block.wavePhases[i] = water.WavePhase(i, now);
    block.wavePhases[3] = 0;
}

DecodedRipple DecodeRipple(const WaterBlock& block, int slot, const WaterSurface& water, float lifetime) {
    const Vec2 low = water.minCorner(), high = water.maxCorner();
    const Vec2 centre = packing::UnpackUnorm2x16(block.ripples.at(2 * slot));
    const Vec2 ageAndStrength = packing::UnpackUnorm2x16(block.ripples.at(2 * slot + 1));
    return {
        {packing::Denormalise(centre.x, {low.x, high.x}), packing::Denormalise(centre.y, {low.y, high.y})},
        packing::Denormalise(ageAndStrength.x, {0, lifetime}),
        ageAndStrength.y};
}

} // namespace platform::water
