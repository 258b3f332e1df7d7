// The physics step with 100, 1,000 and 10,000 balls rolling on a long box track, in steady state. Balls
// ride three abreast, touching side by side, and every fourth row touches the row ahead.
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform;

constexpr double kStep = 0.02;

void PhysicsStep(benchmark::State& state) {
    const int balls = int(state.range(0));
    const int rows = (balls + 2) / 3;
    Engine engine;
    {
        auto batch = engine.Build();
        GameObject& track = engine.CreateObject("Track");
        // Long enough that the balls stay on it for every iteration the benchmark runs.
        const float length = float(rows) * 1.2f + 4000;
        track.transform().SetPosition({0, 0, length / 2 - 10});
        track.AddComponent<BoxCollider>().size = {4, 1, length};
        float z = 0;
        for (int i = 0; i < balls; ++i) {
            const int row = i / 3, column = i % 3;
            if (column == 0 && i > 0) z += row % 4 == 0 ? 1.0f : 1.2f;
            GameObject& ball = engine.CreateObject("Ball");
            ball.transform().SetPosition({float(column) - 1, 1, z});
            auto& body = ball.AddComponent<Rigidbody>();
            body.velocity = {row % 7 == 0 ? 0.3f * float(column - 1) : 0, 0, 0.5f};
            ball.AddComponent<SphereCollider>().radius = 0.5f;
        }
    }
    PhysicsWorld& world = engine.System<PhysicsWorld>();
    for (int i = 0; i < 50; ++i)
        world.FixedStep(kStep);
    for (auto _ : state)
        world.FixedStep(kStep);
    state.SetItemsProcessed(state.iterations() * balls);
}

BENCHMARK(PhysicsStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
