// The physics step with resting spheres on a floor: 8,000 in one row across x or spread along z, and a
// field in rows of 100 across x that grows along z as the count doubles (nearly square at 8,000). The
// broad phase should cost about the same whichever way the shapes lie, and grow linearly with the count.
#include "platform/core/Engine.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace platform;

enum Layout { kAcrossX, kAlongZ, kField };
constexpr int kRow = 100;
constexpr float kSpacing = 1.5f;

Vec3 PlaceOf(Layout layout, int i, int count) {
    const float along = (float(i) - float(count) / 2) * kSpacing;
    switch (layout) {
    case kAcrossX:
        return {along, 0.5f, 0};
    case kAlongZ:
        return {0, 0.5f, along};
    case kField:
        break;
    }
    return {(float(i % kRow) - kRow / 2.0f) * kSpacing, 0.5f, float(i / kRow) * kSpacing};
}

void BroadPhase(benchmark::State& state) {
    const auto layout = Layout(state.range(0));
    const int count = int(state.range(1));
    Engine engine;
    {
        auto batch = engine.Build();
        const float extent = float(count) * kSpacing + 10;
        GameObject& floor = engine.CreateObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {extent * 2, 1, extent * 2};
        for (int i = 0; i < count; ++i) {
            GameObject& ball = engine.CreateObject("Ball");
            ball.transform().SetPosition(PlaceOf(layout, i, count));
            ball.AddComponent<Rigidbody>();
            ball.AddComponent<SphereCollider>().radius = 0.5f;
        }
    }
    PhysicsWorld& world = engine.System<PhysicsWorld>();
    for (int i = 0; i < 20; ++i)
        world.FixedStep(0.02);
    for (auto _ : state)
        world.FixedStep(0.02);
    static const char* const names[] = {"one row across x", "spread along z", "field in rows of 100"};
    state.SetLabel(names[layout]);
    state.SetComplexityN(count);
}

// The broad phase alone, on the same bounds moving a little each step, so its own growth shows.
void FindPairs(benchmark::State& state) {
    const auto layout = Layout(state.range(0));
    const int count = int(state.range(1));
    std::vector<physics::Aabb> bounds;
    const float extent = float(count) * kSpacing + 10;
    bounds.push_back({{-extent, -1, -extent}, {extent, 0, extent}});
    for (int i = 0; i < count; ++i) {
        const Vec3 c = PlaceOf(layout, i, count);
        bounds.push_back({c - Vec3(0.5f), c + Vec3(0.5f)});
    }
    physics::BroadPhase broadPhase;
    std::vector<std::uint64_t> pairs;
    broadPhase.FindPairs(bounds, true, pairs);
    float drift = 0.001f;
    for (auto _ : state) {
        for (std::size_t i = 1; i < bounds.size(); ++i) {
            bounds[i].min.z += drift;
            bounds[i].max.z += drift;
        }
        drift = -drift;
        broadPhase.FindPairs(bounds, false, pairs);
        benchmark::DoNotOptimize(pairs.data());
    }
    state.SetComplexityN(count);
}

void Rows(benchmark::internal::Benchmark* b) {
    b->Args({kAcrossX, 8000})->Args({kAlongZ, 8000})->Unit(benchmark::kMicrosecond);
}
// The fitted growth (BigO, with its RMS) says whether the field's cost stays linear in the count.
void Fields(benchmark::internal::Benchmark* b) {
    for (const int count : {1000, 2000, 4000, 8000})
        b->Args({kField, count});
    b->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

BENCHMARK(FindPairs)->Apply(Rows);
BENCHMARK(FindPairs)->Apply(Fields);
BENCHMARK(BroadPhase)->Apply(Rows);
BENCHMARK(BroadPhase)->Apply(Fields);

} // namespace
