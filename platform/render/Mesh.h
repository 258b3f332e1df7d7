#pragma once
// Procedural meshes by kind name: unit-sized shapes centred on the origin (a sphere of diameter 1, a
// cube of side 1, ...), low-poly enough for a software renderer. Made once per kind and kept.
#include "platform/core/Math.h"
#include "platform/core/Visuals.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::render {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices; // triangles
};

enum class MeshKind : std::uint8_t {
    Sphere,
    Cube,
    Plane,
    Cylinder,
    Cone,
    Spikes,
    Shards,
    Ring,
    Disc,
    Buoy,
    Barrel,
    Magnet,
    Count
};

// The kind a renderer's mesh name stands for; unknown names draw as a cube.
MeshKind MeshKindOf(std::string_view name);
// The same, worked out once per name given to the renderer and kept with it.
inline MeshKind MeshKindOf(const MeshName& name) {
    return MeshKind(name.Resolved([](std::string_view n) { return MeshKindOf(n); }));
}
MeshData MakeMesh(MeshKind kind);

// The box around a mesh's points.
struct MeshBox {
    Vec3 low, high;
};
// Of a kind's mesh, or around every kind's with MeshKind::Count; worked out once.
const MeshBox& MeshBounds(MeshKind kind);

// A grid of `across` × `along` cells over the unit square: its points, row by row from (0, 0), and two
// triangles a cell, split from a cell's second corner to its third (corners a b / c d: a c b, b c d).
struct GridData {
    std::vector<Vec2> points;
    std::vector<std::uint16_t> indices;
};
std::vector<std::uint16_t> GridIndices(int across, int along);
GridData MakeGrid(int across, int along);

} // namespace platform::render
