/*
 * Codes the live ripples, the wave phases and the nearest shores into a WaterBlock, and decodes
 * ripples and shores again. Positions are stored relative to the surface's rectangle, so decoding
 * needs the surface where it was at packing, and the same ripple lifetime.
 */
#include "platform/water/WaterBlock.h"

#include "platform/water/WaterShore.h"
#include "platform/water/WaterSurface.h"
#include "platform/water/WaterWorld.h"

namespace platform::water {

namespace {
// The kShores shores nearest to `near`, nearest first, by insertion into a fixed list.
void PackShores(const WaterSurface& water, const WaterWorld& world, Vec2 near, WaterBlock& block) {
    struct Near {
        float distance;
        const WaterShore* shore;
    };
    std::array<Near, WaterBlock::kShores> nearest{};
    int count = 0;
    for (const WaterShore* shore : world.shores()) {
        const Vec2 d = shore->centre() - near;
        // Squared distances sort in the same order as true ones, without a square root.
        const float distance = glm::dot(d, d);
        // Once the list is full, a shore no nearer than the last entry is passed over, so on a tie
        // the one found earlier stays.
        if (count == WaterBlock::kShores && distance >= nearest[count - 1].distance) continue;
        // A list with room grows by one; a full one starts at its last place, which drops the
        // farthest shore. With squared distances 1, 4, 9 and a new 2, the 9 and the 4 move up and
        // the 2 lands at index 1.
        int at = count < WaterBlock::kShores ? count++ : count - 1;
        for (; at > 0 && nearest[at - 1].distance > distance; --at)
            nearest[at] = nearest[at - 1];
        nearest[at] = {distance, shore};
    }
    const Vec2 low = water.minCorner(), high = water.maxCorner();
    const packing::Range xs{low.x, high.x}, zs{low.y, high.y};
    for (int i = 0; i < count; ++i) {
        const WaterShore& shore = *nearest[i].shore;
        const Vec2 c = shore.centre();
        block.shores[2 * i] = packing::PackPair(c.x, xs, c.y, zs);
        block.shores[2 * i + 1] = packing::PackPair(shore.halfSize.x, WaterBlock::kShoreSizes,
                                                    shore.halfSize.y, WaterBlock::kShoreSizes);
    }
    // The caller may reuse a block, so places past count are cleared of shores from an earlier
    // call.
    for (int i = count; i < WaterBlock::kShores; ++i)
        block.shores[2 * i] = block.shores[2 * i + 1] = 0;
    block.shoreCount = count;
}
} // namespace

void PackWaterBlock(const WaterSurface& water, const WaterWorld& world, Vec2 near, double now,
                    WaterBlock& block) {
    const RippleSlots& ripples = world.ripples;
    const Vec2 low = water.minCorner(), high = water.maxCorner();
    const packing::Range xs{low.x, high.x}, zs{low.y, high.y}, ages{0, ripples.lifetime()};
    for (int i = 0; i < RippleSlots::kCapacity; ++i) {
        const Ripple& r = ripples.slot(i);
        if (!ripples.IsLive(i, now)) {
            block.ripples[2 * i] = block.ripples[2 * i + 1] = 0;
            continue;
        }
        // Subtracted in double before narrowing, so the age stays exact enough however large the
        // clock has grown.
        const float age = float(now - r.startTime);
        block.ripples[2 * i] =
            packing::PackUnorm2x16({packing::Normalise(r.centre.x, xs), packing::Normalise(r.centre.y, zs)});
        // A live ripple never packs to strength code 0, which marks an empty slot.
        const float strength = std::max(r.strength, packing::FromUnorm(1, 16));
        block.ripples[2 * i + 1] = packing::PackUnorm2x16({packing::Normalise(age, ages), strength});
    }
    for (int i = 0; i < WaterSurface::kWaves; ++i)
        block.wavePhases[i] = water.WavePhase(i, now);
    block.wavePhases[3] = 0;
    PackShores(water, world, near, block);
}

DecodedRipple DecodeRipple(const WaterBlock& block, int slot, const WaterSurface& water, float lifetime) {
    const Vec2 low = water.minCorner(), high = water.maxCorner();
    const Vec2 centre = packing::UnpackUnorm2x16(block.ripples.at(2 * slot));
    const Vec2 ageAndStrength = packing::UnpackUnorm2x16(block.ripples.at(2 * slot + 1));
    // Strength is coded directly as 0 … 1, so unlike the centre and the age it needs no range to
    // restore it.
    return {
        {packing::Denormalise(centre.x, {low.x, high.x}), packing::Denormalise(centre.y, {low.y, high.y})},
        packing::Denormalise(ageAndStrength.x, {0, lifetime}),
        ageAndStrength.y};
}

// Nothing in the words marks an unused place, so compare index with shoreCount before taking the
// result for a shore.
DecodedShore DecodeShore(const WaterBlock& block, int index, const WaterSurface& water) {
    const Vec2 low = water.minCorner(), high = water.maxCorner();
    return {packing::UnpackPair(block.shores.at(2 * index), {low.x, high.x}, {low.y, high.y}),
            packing::UnpackPair(block.shores.at(2 * index + 1), WaterBlock::kShoreSizes,
                                WaterBlock::kShoreSizes)};
}

} // namespace platform::water
