// The physics step with 8,000 resting spheres on a floor, laid out in one row across x and spread along
// z: the broad phase should cost about the same whichever way the shapes lie.
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform;

constexpr int kSpheres = 8000;

void BroadPhaseRow(benchmark::State& state) {
    const bool acrossX = state.range(0) == 0;
    Engine engine;
    {
        auto batch = engine.Build();
        const float extent = float(kSpheres) * 1.5f + 10;
        GameObject& floor = engine.CreateObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {extent * 2, 1, extent * 2};
        for (int i = 0; i < kSpheres; ++i) {
            const float along = (float(i) - kSpheres / 2.0f) * 1.5f;
            GameObject& ball = engine.CreateObject("Ball");
            ball.transform().SetPosition(acrossX ? Vec3(along, 0.5f, 0) : Vec3(0, 0.5f, along));
            ball.AddComponent<Rigidbody>();
            ball.AddComponent<SphereCollider>().radius = 0.5f;
        }
    }
    PhysicsWorld& world = engine.System<PhysicsWorld>();
    for (int i = 0; i < 20; ++i)
        world.FixedStep(0.02);
    for (auto _ : state)
        world.FixedStep(0.02);
    state.SetLabel(acrossX ? "one row across x" : "spread along z");
}

BENCHMARK(BroadPhaseRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
