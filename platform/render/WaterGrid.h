#pragma once
// The water's grid: cells over the water's rectangle, all drawn as open water, and the cells of a frame
// that need more than that (what stands in the water is near enough to tint them shallow and foam their
// edge, or a splash's rings spread over them), each with the shores that reach it. Those cells are drawn
// on their own, on the very triangles of the grid, so only their pixels pay for shores and rings.
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform::render {

// A cell that needs more than open water. Its corners are those of the grid's cell (across, along).
struct WaterCell {
    static constexpr int kShores = 4;
    float across = 0, along = 0;
    // The shores that reach the cell, nearest first: centre x, z and half size; the unused lie far away.
    std::array<Vec4, kShores> shores{};
};

struct WaterFrame;

class WaterCells {
public:
    // Cells across and along: fine enough for the shortest waves near the camera.
    static constexpr int kAcross = 96, kAlong = 160;

    // Holds room for every cell, so picking never allocates.
    WaterCells();

    // Picks the cells that the rings of the live ripples and the shores of `water`'s block reach.
    void Pick(const WaterFrame& water);

    // The cells with rings first (they have their shores too), then those with shores alone.
    const std::vector<WaterCell>& cells() const { return cells_; }
    int ringCells() const { return ringCells_; }

private:
    WaterCell& CellAt(int across, int along);
    void AddShore(WaterCell& cell, Vec4 box);

    Vec2 origin_{0, 0}, step_{1, 1}; // world x, z of the grid's first corner, and of a cell's size
    std::vector<WaterCell> cells_;
    std::vector<std::int32_t> slotOf_; // for each cell of the grid, its place in cells_ + 1, or 0
    int ringCells_ = 0;
};

// The whole grid as triangles: its points are corners in grid steps (across, along), and its triangles
// those of MakeGrid, as kWaterCellIndices splits a cell.
GridData MakeWaterGrid();

// One cell as the grid draws it, for drawing cells one instance each: its corners in steps from its
// first one, and its two triangles in the grid's order.
inline constexpr std::array<float, 8> kWaterCellCorners{0, 0, 1, 0, 0, 1, 1, 1}; // x, z of each
inline constexpr std::array<std::uint16_t, 6> kWaterCellIndices{0, 2, 1, 1, 2, 3};

} // namespace platform::render
