#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

using namespace platform;
using namespace platform::render;

namespace {

TEST(Mesh, EveryKindIsClosedOverItsVerticesWithUnitNormalsInsideTheUnitBox) {
    for (int k = 0; k < int(MeshKind::Count); ++k) {
        const MeshData m = MakeMesh(MeshKind(k));
        const std::string kind = "kind " + std::to_string(k);
        ASSERT_FALSE(m.indices.empty()) << kind;
        EXPECT_EQ(m.indices.size() % 3, 0u) << kind;
        for (std::uint16_t i : m.indices)
            ASSERT_LT(i, m.vertices.size()) << kind;
        for (const Vertex& v : m.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << kind;
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_LE(std::abs(v.position[axis]), 0.5f + 1e-5f) << kind;
        }
    }
}

TEST(Mesh, SphereHasDiameterOneAndNormalsPointingOut) {
    const MeshData m = MakeMesh(MeshKind::Sphere);
    for (const Vertex& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-5f);
        EXPECT_GT(glm::dot(v.normal, v.position), 0.49f);
    }
    // Low-poly enough for a software renderer to draw a thousand of them.
    EXPECT_LE(m.indices.size() / 3, 400u);
}

// The volume the triangles enclose, signed so that faces wound as the cube's count positive: a mesh
// with a hole or a band wound the other way comes out short.
float EnclosedVolume(const MeshData& m) {
    float volume = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                   c = m.vertices[m.indices[t + 2]].position;
        volume -= glm::dot(a, glm::cross(b, c)) / 6;
    }
    return volume;
}

// Every vertex normal agrees with the way its face is wound (as the cube's are), so a face seen from the
// side its normals point to is a front face.
void ExpectWoundTowardsItsNormals(const MeshData& m, const char* name) {
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                   d = m.vertices[m.indices[t + 2]].position;
        const Vec3 facing = -glm::cross(b - a, d - a); // the cube's winding
        for (std::size_t k = 0; k < 3; ++k)
            ASSERT_GT(glm::dot(m.vertices[m.indices[t + k]].normal, facing), 0) << name << " face " << t / 3;
    }
}

TEST(Mesh, ThePlaneAndTheCubeFaceTheWayTheirNormalsPoint) {
    ExpectWoundTowardsItsNormals(MakeMesh(MeshKind::Cube), "cube");
    ExpectWoundTowardsItsNormals(MakeMesh(MeshKind::Plane), "plane");
}

// The floating things and the magnet are solids lit from outside: every vertex normal agrees with the
// way its face is wound, and the faces, wound as the cube's, close round the volume their shape holds.
TEST(Mesh, BuoyBarrelAndMagnetAreClosedSolidsLitFromOutside) {
    ASSERT_NEAR(EnclosedVolume(MakeMesh(MeshKind::Cube)), 1.0f, 1e-5f);
    struct Case {
        const char* name;
        MeshKind kind;
        float minVolume, maxVolume;
    };
    // The buoy is a float with a thin tower; the barrel nearly fills its box but is round; the magnet
    // is a bar 0.2 by 0.24 about two metres long.
    for (const Case& c :
         {Case{"buoy", MeshKind::Buoy, 0.2f, 0.4f}, Case{"barrel", MeshKind::Barrel, 0.55f, 0.78f},
          Case{"magnet", MeshKind::Magnet, 0.08f, 0.12f}}) {
        const MeshData m = MakeMesh(c.kind);
        ExpectWoundTowardsItsNormals(m, c.name);
        const float volume = EnclosedVolume(m);
        EXPECT_GT(volume, c.minVolume) << c.name;
        EXPECT_LT(volume, c.maxVolume) << c.name;
        EXPECT_LE(m.indices.size() / 3, 400u) << c.name << ": low-poly";
    }
    // The barrel floats on its side: round about the x axis.
    for (const Vertex& v : MakeMesh(MeshKind::Barrel).vertices)
        ASSERT_LE(glm::length(Vec2(v.position.y, v.position.z)), 0.5f + 1e-5f);
}

TEST(Mesh, NamesMapToKindsAndUnknownNamesDrawAsCubes) {
    struct Case {
        std::string_view name;
        MeshKind kind;
    };
    for (const Case& c :
         {Case{"sphere", MeshKind::Sphere}, Case{"cube", MeshKind::Cube},
          Case{"cylinder", MeshKind::Cylinder}, Case{"shards", MeshKind::Shards},
          Case{"spikes", MeshKind::Spikes}, Case{"buoy", MeshKind::Buoy}, Case{"barrel", MeshKind::Barrel},
          Case{"magnet", MeshKind::Magnet}, Case{"no such mesh", MeshKind::Cube}})
        EXPECT_EQ(MeshKindOf(c.name), c.kind) << c.name;
}

} // namespace

// What a renderer's mesh name stands for is kept with the name, and worked out again when it changes.
TEST(Mesh, ARenderersKindFollowsItsNameWhenTheNameChanges) {
    MeshName mesh;
    EXPECT_EQ(MeshKindOf(mesh), MeshKind::Sphere) << "a new renderer's sphere";
    mesh = "barrel";
    EXPECT_EQ(MeshKindOf(mesh), MeshKind::Barrel);
    const MeshName copy = mesh;
    mesh = std::string("no such mesh");
    EXPECT_EQ(MeshKindOf(mesh), MeshKind::Cube);
    EXPECT_EQ(MeshKindOf(copy), MeshKind::Barrel) << "a copy keeps the name it was made with";
}

// A grid's triangles cover the unit square once, all wound the same way, each a half of a cell.
TEST(Mesh, GridTrianglesTileTheUnitSquareOnceAllWoundAlike) {
    for (auto [across, along] : {std::pair{1, 1}, {6, 16}, {24, 3}}) {
        const GridData g = MakeGrid(across, along);
        const std::string size = std::to_string(across) + " x " + std::to_string(along);
        ASSERT_EQ(g.points.size(), std::size_t((across + 1) * (along + 1))) << size;
        ASSERT_EQ(g.indices.size(), std::size_t(6 * across * along)) << size;
        for (const Vec2& p : g.points) {
            EXPECT_GE(std::min(p.x, p.y), 0.0f) << size;
            EXPECT_LE(std::max(p.x, p.y), 1.0f) << size;
        }
        float area = 0;
        for (std::size_t t = 0; t < g.indices.size(); t += 3) {
            for (int k = 0; k < 3; ++k)
                ASSERT_LT(g.indices[t + k], g.points.size()) << size;
            const Vec2 a = g.points[g.indices[t]], b = g.points[g.indices[t + 1]],
                       c = g.points[g.indices[t + 2]];
            const float signedArea = 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
            EXPECT_NEAR(signedArea, -0.5f / float(across * along), 1e-6f) << size << ", triangle " << t / 3;
            area += signedArea;
        }
        EXPECT_NEAR(area, -1.0f, 1e-4f) << size;
    }
}
