#include "platform/render/WaterGrid.h"

#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {

// Where an unused shore of a cell lies: far beyond any water, so it is never the nearest.
constexpr Vec4 kNoShore{1e6f, 1e6f, 0, 0};

// How far a ring reaches on either side of its middle radius before it is too faint to show.
constexpr float kRingBands = 4;

// The least distance from the box (centre, half size) to `p`.
float BoxDistance(Vec4 box, Vec2 p) {
    return glm::length(glm::max(glm::abs(p - Vec2(box.x, box.y)) - Vec2(box.z, box.w), Vec2(0)));
}

struct CellRange {
    int across0, across1, along0, along1; // inclusive
};

// The cells that the world rectangle [low, high] touches.
CellRange CellsOver(Vec2 low, Vec2 high, Vec2 origin, Vec2 step) {
    // Clamped while still a float, so a reach far past the water stays a number an int holds.
    const auto first = [](float v, int cells) {
        return int(std::clamp(std::floor(v), 0.0f, float(cells - 1)));
    };
    const Vec2 a = (low - origin) / step, b = (high - origin) / step;
    return {first(a.x, WaterCells::kAcross), first(b.x, WaterCells::kAcross), first(a.y, WaterCells::kAlong),
            first(b.y, WaterCells::kAlong)};
}

} // namespace

WaterCells::WaterCells() : slotOf_(std::size_t(kAcross) * kAlong, 0) {
    cells_.reserve(slotOf_.size());
}

WaterCell& WaterCells::CellAt(int across, int along) {
    std::int32_t& slot = slotOf_[std::size_t(along) * kAcross + std::size_t(across)];
    if (slot == 0) {
        WaterCell cell;
        cell.across = float(across);
        cell.along = float(along);
        cell.shores.fill(kNoShore);
        cells_.push_back(cell);
        slot = std::int32_t(cells_.size());
    }
    return cells_[std::size_t(slot - 1)];
}

// Keeps the cell's nearest shores, by their distance from its middle.
void WaterCells::AddShore(WaterCell& cell, Vec4 box) {
    const Vec2 middle = (Vec2(cell.across, cell.along) + 0.5f) * step_ + origin_;
    float distance = BoxDistance(box, middle);
    for (Vec4& kept : cell.shores) {
        const float keptDistance = kept == kNoShore ? INFINITY : BoxDistance(kept, middle);
        if (distance < keptDistance) {
            std::swap(kept, box);
            distance = keptDistance;
        }
    }
}

void WaterCells::Pick(const WaterFrame& shape) {
    const water::WaterBlock& block = shape.block;
    for (const WaterCell& cell : cells_)
        slotOf_[std::size_t(cell.along) * kAcross + std::size_t(cell.across)] = 0;
    cells_.clear();
    origin_ = shape.min;
    step_ = shape.size / Vec2(kAcross, kAlong);
    const Vec2 half = step_ * 0.5f;

    // A ring spreads at the ripple's speed; a cell takes the rings if its box meets the band around them.
    const float speed = shape.rippleShape.x, band = kRingBands * shape.rippleShape.y,
                lifetime = shape.rippleShape.w;
    for (std::size_t slot = 0; slot < water::RippleSlots::kCapacity; ++slot) {
        if ((block.ripples[2 * slot + 1] >> 16) == 0) continue;
        const Vec2 centre = shape.min + packing::UnpackUnorm2x16(block.ripples[2 * slot]) * shape.size;
        const float radius = speed * packing::UnpackUnorm2x16(block.ripples[2 * slot + 1]).x * lifetime;
        const CellRange range = CellsOver(centre - (radius + band), centre + (radius + band), origin_, step_);
        for (int j = range.along0; j <= range.along1; ++j)
            for (int i = range.across0; i <= range.across1; ++i) {
                const Vec2 away = glm::abs(centre - ((Vec2(float(i), float(j)) + 0.5f) * step_ + origin_));
                const float nearest = glm::length(glm::max(away - half, Vec2(0)));
                const float farthest = glm::length(away + half);
                if (nearest <= radius + band && farthest >= radius - band) CellAt(i, j);
            }
    }
    ringCells_ = int(cells_.size());

    // Past its reach a shore leaves the water all deep and without foam (whose line wobbles by up to
    // 0.15 of its width).
    const float reach = std::max(shape.deepDistance, 1.15f * shape.shoreWidth);
    const Vec2 low = shape.min, high = shape.min + shape.size;
    for (int k = 0; k < block.shoreCount; ++k) {
        const Vec2 centre =
            packing::UnpackPair(block.shores[std::size_t(2 * k)], {low.x, high.x}, {low.y, high.y});
        const Vec2 size = packing::UnpackPair(block.shores[std::size_t(2 * k + 1)],
                                              water::WaterBlock::kShoreSizes, water::WaterBlock::kShoreSizes);
        const Vec4 box(centre, size);
        const CellRange range = CellsOver(centre - size - reach, centre + size + reach, origin_, step_);
        for (int j = range.along0; j <= range.along1; ++j)
            for (int i = range.across0; i <= range.across1; ++i) {
                const Vec2 middle = (Vec2(float(i), float(j)) + 0.5f) * step_ + origin_;
                const Vec2 apart = glm::max(glm::abs(middle - centre) - size - half, Vec2(0));
                if (glm::length(apart) <= reach) AddShore(CellAt(i, j), box);
            }
    }
}

GridData MakeWaterGrid() {
    constexpr int across = WaterCells::kAcross, along = WaterCells::kAlong;
    static_assert((across + 1) * (along + 1) <= 65536, "the grid's corners fit 16-bit indices");
    GridData grid;
    grid.points.reserve(std::size_t(across + 1) * (along + 1));
    for (int j = 0; j <= along; ++j)
        for (int i = 0; i <= across; ++i)
            grid.points.push_back({float(i), float(j)});
    grid.indices = GridIndices(across, along);
    return grid;
}

} // namespace platform::render
