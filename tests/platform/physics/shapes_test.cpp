// The geometry under the solver: shape contacts, box overlaps and the broad phase.
#include "platform/core/Random.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace platform::physics {
namespace {

Box MakeBox(Vec3 center, Vec3 half, Quat rotation = Quat(1, 0, 0, 0)) {
    return {center, glm::mat3_cast(rotation), half};
}

struct SphereBoxCase {
    const char* name;
    Vec3 sphereCenter;
    Quat boxRotation;
    Vec3 normal;
    float depth;
};

class SphereOnBox : public ::testing::TestWithParam<SphereBoxCase> {};

TEST_P(SphereOnBox, GivesNormalDepthAndPointOnTheBox) {
    const SphereBoxCase& c = GetParam();
    const Box box = MakeBox({0, 0, 0}, {2, 0.5f, 2}, c.boxRotation);
    ContactGeometry g;
    ASSERT_TRUE(Touch(Sphere{c.sphereCenter, 0.5f}, box, 0.01f, g));
    EXPECT_NEAR(glm::length(g.normal - c.normal), 0, 1e-5f);
    EXPECT_NEAR(g.depth, c.depth, 1e-5f);
    // The point is on the box surface, under the sphere along the normal.
    EXPECT_NEAR(glm::length(g.point - (c.sphereCenter - c.normal * (0.5f - c.depth))), 0, 1e-5f);
}

const float kDiagonal = 1 / std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Cases, SphereOnBox,
    ::testing::Values(SphereBoxCase{"OnTop", {0.3f, 0.9f, -1}, Quat(1, 0, 0, 0), {0, 1, 0}, 0.1f},
                      SphereBoxCase{"JustApart", {0, 1.005f, 0}, Quat(1, 0, 0, 0), {0, 1, 0}, -0.005f},
                      SphereBoxCase{"OverTheEdge",
                                    {0, 0.5f + 0.3f * kDiagonal, 2 + 0.3f * kDiagonal},
                                    Quat(1, 0, 0, 0),
                                    {0, kDiagonal, kDiagonal},
                                    0.2f},
                      SphereBoxCase{
                          "CentreInsideLeavesByNearestFace", {1.8f, 0, 0}, Quat(1, 0, 0, 0), {1, 0, 0}, 0.7f},
                      SphereBoxCase{"RotatedBox", {0, 0, 0.9f}, AngleAxis(90, {1, 0, 0}), {0, 0, 1}, 0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SphereOnBox, FartherThanTheReachIsNoContact) {
    ContactGeometry g;
    EXPECT_FALSE(Touch(Sphere{{0, 1.02f, 0}, 0.5f}, MakeBox({0, 0, 0}, {2, 0.5f, 2}), 0.01f, g));
    EXPECT_FALSE(Touch(Sphere{{0, 0, 1.02f}, 0.5f}, Sphere{{0, 0, 0}, 0.5f}, 0.01f, g));
}

struct BoxPairCase {
    const char* name;
    Box a, b;
    bool overlap;
};

class BoxPair : public ::testing::TestWithParam<BoxPairCase> {};

TEST_P(BoxPair, OverlapIsFoundOnEveryAxis) {
    EXPECT_EQ(Overlap(GetParam().a, GetParam().b), GetParam().overlap);
    EXPECT_EQ(Overlap(GetParam().b, GetParam().a), GetParam().overlap);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxPair,
    ::testing::Values(
        BoxPairCase{"Apart", MakeBox({0, 0, 0}, Vec3(1)), MakeBox({2.1f, 0, 0}, Vec3(1)), false},
        BoxPairCase{"Sharing", MakeBox({0, 0, 0}, Vec3(1)), MakeBox({1.9f, 0.5f, 0}, Vec3(1)), true},
        // A box turned 45° reaches √2 along x: the bounds would overlap, the boxes do not.
        BoxPairCase{"TurnedCornerShort", MakeBox({0, 0, 0}, Vec3(1)),
                    MakeBox({2.5f, 2.5f, 0}, Vec3(1), AngleAxis(45, {0, 0, 1})), false},
        BoxPairCase{"TurnedCornerIn", MakeBox({0, 0, 0}, Vec3(1)),
                    MakeBox({2.3f, 0, 0}, Vec3(1), AngleAxis(45, {0, 0, 1})), true},
        // Crossed edges, one box above the other: only the cross product of the edges separates them.
        BoxPairCase{"CrossedEdgesApart", MakeBox({0, 0, 0}, Vec3(1), AngleAxis(45, {0, 0, 1})),
                    MakeBox({0, 2 * std::sqrt(2.0f) + 0.1f, 0}, Vec3(1), AngleAxis(45, {1, 0, 0})), false},
        BoxPairCase{"CrossedEdgesTouching", MakeBox({0, 0, 0}, Vec3(1), AngleAxis(45, {0, 0, 1})),
                    MakeBox({0, 2 * std::sqrt(2.0f) - 0.1f, 0}, Vec3(1), AngleAxis(45, {1, 0, 0})), true}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::uint64_t> BruteForcePairs(const std::vector<Aabb>& bounds) {
    std::vector<std::uint64_t> pairs;
    for (std::uint32_t i = 0; i < bounds.size(); ++i)
        for (std::uint32_t j = i + 1; j < bounds.size(); ++j)
            if (glm::all(glm::lessThanEqual(bounds[i].min, bounds[j].max)) &&
                glm::all(glm::lessThanEqual(bounds[j].min, bounds[i].max)))
                pairs.push_back(std::uint64_t(i) << 32 | j);
    return pairs;
}

TEST(BroadPhase, FindsExactlyTheOverlappingBoundsAsShapesMove) {
    // Along a track, and over a square field where the shapes fill strips across it; a few shapes are
    // far larger than the rest, one is endless and one holds a NaN (which meets nothing).
    struct Field {
        const char* name;
        float width, length;
    };
    for (const Field field : {Field{"along a track", 10, 100}, Field{"a square field", 60, 60}}) {
        RandomGenerator random(3);
        std::vector<Aabb> bounds(600);
        auto place = [&](std::size_t i) {
            const Vec3 c(random.Range(-field.width / 2, field.width / 2), random.Range(-1.0f, 1.0f),
                         random.Range(0.0f, field.length));
            Vec3 h(random.Range(0.1f, 1.0f), random.Range(0.1f, 1.0f), random.Range(0.1f, 2.0f));
            if (i % 50 == 7) h *= 12; // crosses many strips
            bounds[i] = {c - h, c + h};
        };
        for (std::size_t i = 1; i < bounds.size(); ++i)
            place(i);
        bounds[0] = {{-field.width, -2, -1}, {field.width, 0, field.length + 20}}; // a floor under everything
        const float inf = std::numeric_limits<float>::infinity();
        bounds[5] = {{-inf, 0, 0}, {inf, 1, 1}};
        bounds[9].max.y = std::numeric_limits<float>::quiet_NaN();
        BroadPhase broadPhase;
        std::vector<std::uint64_t> pairs;
        for (int step = 0; step < 20; ++step) {
            broadPhase.FindPairs(bounds, step == 0, pairs);
            ASSERT_EQ(pairs, BruteForcePairs(bounds)) << field.name << ", step " << step;
            // Small moves most steps (some shapes cross into the next strip); every fifth step scatters
            // everything (the full re-sort).
            for (std::size_t i = 10; i < bounds.size(); ++i) {
                if (step % 5 == 4) {
                    place(i);
                } else {
                    const Vec3 d(random.Range(-0.3f, 0.3f), 0, random.Range(-0.3f, 0.3f));
                    bounds[i] = {bounds[i].min + d, bounds[i].max + d};
                }
            }
        }
    }
}

TEST(BroadPhase, SweepsAlongTheWidestSpreadAndFindsTheSamePairsWhenTheShapesTurn) {
    // A row across x, then the same row turned along z, then along y: the sweep follows the spread and
    // the pairs stay exactly the overlapping ones.
    struct Layout {
        const char* name;
        int axis;
    };
    BroadPhase broadPhase;
    std::vector<std::uint64_t> pairs;
    for (const Layout layout :
         {Layout{"across x", 0}, Layout{"along z", 2}, Layout{"up y", 1}, Layout{"across x again", 0}}) {
        std::vector<Aabb> bounds;
        for (int i = 0; i < 400; ++i) {
            Vec3 c(0);
            c[layout.axis] = 0.9f * float(i); // neighbours overlap, others do not
            c[(layout.axis + 1) % 3] = float(i % 3) * 0.1f;
            bounds.push_back({c - Vec3(0.5f), c + Vec3(0.5f)});
        }
        broadPhase.FindPairs(bounds, false, pairs);
        EXPECT_EQ(broadPhase.axis(), layout.axis) << layout.name;
        EXPECT_EQ(pairs, BruteForcePairs(bounds)) << layout.name;
        EXPECT_EQ(pairs.size(), 399u) << layout.name;
    }
}

} // namespace
} // namespace platform::physics
