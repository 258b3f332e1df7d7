#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(Mesh, NamesMapToKindsAndUnknownNamesDrawAsCubes) {
    struct Case {
        const char* name;
        MeshKind kind;
    };
    for (const Case& c : {Case{"sphere", MeshKind::Sphere}, Case{"cube", MeshKind::Cube},
                          Case{"cylinder", MeshKind::Cylinder}, Case{"shards", MeshKind::Shards},
                          Case{"spikes", MeshKind::Spikes}, Case{"no such mesh", MeshKind::Cube}})
        EXPECT_EQ(MeshKindOf(c.name), c.kind) << c.name;
}

} // namespace
