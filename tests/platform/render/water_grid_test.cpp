// The water grid's cells that need more than open water: every point that a shore or a spreading ring
// reaches lies in a cell drawn with them, and the rest is left to the open water's program.
#include "platform/render/DrawList.h"
#include "platform/render/WaterGrid.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace platform;
using namespace platform::render;

namespace {

// A water of 240 × 420 m centred on the origin, shores reaching 3 m, no ripples.
class Water {
public:
    Water() {
        frame.min = {-120, -210};
        frame.size = {240, 420};
        frame.shoreWidth = 0.7f;
        frame.deepDistance = 3;
        frame.rippleShape = {2.6f, 0.9f, 0.18f, 3};
    }
    // Adds a shore and returns its box as the water reads it back from the block.
    Vec4 AddShore(Vec2 centre, Vec2 half) {
        const int k = frame.block.shoreCount++;
        const packing::Range xs{frame.min.x, frame.min.x + frame.size.x},
            zs{frame.min.y, frame.min.y + frame.size.y};
        frame.block.shores[std::size_t(2 * k)] = packing::PackPair(centre.x, xs, centre.y, zs);
        frame.block.shores[std::size_t(2 * k + 1)] =
            packing::PackPair(half.x, water::WaterBlock::kShoreSizes, half.y, water::WaterBlock::kShoreSizes);
        return Vec4(packing::UnpackPair(frame.block.shores[std::size_t(2 * k)], xs, zs),
                    packing::UnpackPair(frame.block.shores[std::size_t(2 * k + 1)],
                                        water::WaterBlock::kShoreSizes, water::WaterBlock::kShoreSizes));
    }
    // A ripple in `slot`, `age` seconds old; returns its centre and ring radius as the shader works them out.
    std::pair<Vec2, float> AddRipple(int slot, Vec2 centre, float age) {
        const Vec2 unit = (centre - frame.min) / frame.size;
        frame.block.ripples[std::size_t(2 * slot)] = packing::PackUnorm2x16(unit);
        frame.block.ripples[std::size_t(2 * slot + 1)] =
            packing::PackUnorm2x16({age / frame.rippleShape.w, 0.8f});
        const Vec2 at =
            frame.min + packing::UnpackUnorm2x16(frame.block.ripples[std::size_t(2 * slot)]) * frame.size;
        const float ageCode = packing::UnpackUnorm2x16(frame.block.ripples[std::size_t(2 * slot + 1)]).x;
        return {at, frame.rippleShape.x * ageCode * frame.rippleShape.w};
    }
    // The picked cell that holds the point, or null.
    const WaterCell* CellOf(Vec2 p) const {
        const Vec2 step = frame.size / Vec2(WaterCells::kAcross, WaterCells::kAlong);
        const Vec2 at = glm::floor((p - frame.min) / step);
        for (const WaterCell& c : frame.cells.cells())
            if (c.across == at.x && c.along == at.y) return &c;
        return nullptr;
    }
    static bool Holds(const WaterCell& cell, Vec4 box) {
        for (Vec4 s : cell.shores)
            if (glm::length(s - box) < 1e-4f) return true;
        return false;
    }

    WaterFrame frame;
};

float FromBox(Vec4 box, Vec2 p) {
    return glm::length(glm::max(glm::abs(p - Vec2(box.x, box.y)) - Vec2(box.z, box.w), Vec2(0)));
}

TEST(WaterCells, EveryPointAShoreReachesIsInACellThatKnowsItAndTheRestIsOpenWater) {
    Water w;
    // A support, a barrel beside it whose reach overlaps it, one on the water's edge, and one far out.
    const Vec4 boxes[] = {w.AddShore({0, 10}, {0.7f, 0.7f}), w.AddShore({3.2f, 12}, {0.36f, 0.36f}),
                          w.AddShore({-119.8f, -40}, {0.4f, 0.4f}), w.AddShore({60, 150}, {2, 1})};
    w.frame.cells.Pick(w.frame);
    const float reach = w.frame.deepDistance; // past it the water is all deep, and the foam is nearer
    for (const Vec4 box : boxes)
        for (float dz = -6; dz <= 6; dz += 0.1f)
            for (float dx = -6; dx <= 6; dx += 0.1f) {
                const Vec2 p = Vec2(box.x + dx, box.y + dz);
                if (FromBox(box, p) > reach - 0.01f || p.x < w.frame.min.x) continue;
                const WaterCell* cell = w.CellOf(p);
                ASSERT_NE(cell, nullptr)
                    << "a point " << FromBox(box, p) << " m from the shore at " << box.x << ", " << box.y;
                EXPECT_TRUE(Water::Holds(*cell, box)) << "the cell knows the shore that reaches it";
            }
    EXPECT_EQ(w.frame.cells.ringCells(), 0);
    // A cell is 2.5 × 2.6 m: the four shores' reach touches a few dozen cells, not the grid's 15,360.
    EXPECT_LT(w.frame.cells.cells().size(), 4u * 25u);
    EXPECT_EQ(w.CellOf({-40, -100}), nullptr) << "open water far from every shore";
}

TEST(WaterCells, ACellKeepsItsFourNearestShoresNearestFirst) {
    Water w;
    // Six small shores in reach of the cell of x 0 … 2.5, z 0 … 2.6, at growing distances from its middle
    // (the k-th nearest k · 0.5 m along x), added in a shuffled order.
    std::array<Vec4, 6> byDistance{};
    for (int k : {4, 1, 5, 0, 3, 2})
        byDistance[std::size_t(k)] = w.AddShore({1.25f + 0.5f * float(k), 1.3f}, {0.05f, 0.05f});
    w.frame.cells.Pick(w.frame);
    const WaterCell* cell = w.CellOf({1.25f, 1.3f});
    ASSERT_NE(cell, nullptr);
    for (int k = 0; k < WaterCell::kShores; ++k)
        EXPECT_EQ(cell->shores[std::size_t(k)], byDistance[std::size_t(k)])
            << "the shore " << k << " nearest";
}

TEST(WaterCells, RingCellsComeFirstCoverTheSpreadingBandOnlyAndKeepTheirShores) {
    Water w;
    const auto [centre, radius] = w.AddRipple(3, {10, 40}, 2.9f);
    const Vec4 shore = w.AddShore({10 + radius, 40}, {0.5f, 0.5f});
    w.frame.cells.Pick(w.frame);
    const int rings = w.frame.cells.ringCells();
    ASSERT_GT(rings, 0);
    const auto isRing = [&](const WaterCell* c) { return c && c - w.frame.cells.cells().data() < rings; };
    const float band = 4 * w.frame.rippleShape.y; // past it a ring's height is below 0.04 % of its crest's
    for (float angle = 0; angle < 6.283f; angle += 0.05f)
        for (float r = std::max(0.0f, radius - band + 0.05f); r < radius + band - 0.05f; r += 0.2f) {
            const Vec2 p = centre + r * Vec2(std::cos(angle), std::sin(angle));
            EXPECT_TRUE(isRing(w.CellOf(p))) << "a point " << r << " m from the splash";
        }
    EXPECT_FALSE(isRing(w.CellOf(centre))) << "the middle, long left by the rings, is open water";
    EXPECT_EQ(w.CellOf(centre + Vec2(0, radius + band + 3)), nullptr);
    const WaterCell* onShore = w.CellOf({shore.x, shore.y});
    ASSERT_TRUE(isRing(onShore));
    EXPECT_TRUE(Water::Holds(*onShore, shore)) << "a ring cell near a shore draws the shore too";
}

TEST(WaterCells, PickingAgainForgetsTheLastFrameAndAllocatesNothing) {
    Water w;
    w.AddRipple(0, {0, 0}, 1);
    w.AddShore({20, 20}, {1, 1});
    w.frame.cells.Pick(w.frame);
    ASSERT_NE(w.CellOf({20, 20}), nullptr);
    // The ripple has faded and the shore moved on.
    w.frame.block = {};
    const Vec4 moved = w.AddShore({-30, 60}, {1, 1});
    testing_support::CountAllocations allocations;
    w.frame.cells.Pick(w.frame);
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_EQ(w.frame.cells.ringCells(), 0);
    EXPECT_EQ(w.CellOf({20, 20}), nullptr);
    EXPECT_EQ(w.CellOf({0, 0}), nullptr);
    const WaterCell* cell = w.CellOf({moved.x, moved.y});
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(Water::Holds(*cell, moved));
    for (const WaterCell& c : w.frame.cells.cells())
        for (const Vec4 s : c.shores)
            EXPECT_TRUE(s == moved || s.x > 1e5f) << "no shore of the last frame is left in a cell";
}

} // namespace
