// The endless player's chain follow (frame step 9) with chains of 16 to 1024 balls, in steady state:
// the cost per ball should stay flat as the chain grows.
#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/SnakeFollower.h"
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform;

void BM_ChainFollow(benchmark::State& state) {
    const int parts = int(state.range(0));
    Engine engine;
    GameObject& player = engine.CreateObject("Player");
    auto& controller = player.AddComponent<game::BallControllerInfinite>();
    controller.ballFwdSpeed = 6;
    auto& chain = engine.CreateObject("SnakeBody").AddComponent<game::SnakeFollower>();
    chain._ballController = controller;
    chain.speed = 3;
    chain.bodyParts.push_back(player.transform());
    for (int i = 0; i < parts; ++i) {
        Transform& part = engine.CreateObject("Part").transform();
        part.SetParent(&chain.transform(), false);
        part.SetPosition({0.1f * float(i % 7), 0, -0.6f * float(i + 1)});
        chain.bodyParts.push_back(part);
    }
    engine.Tick(1.0 / 60); // the frame time the follow reads
    float z = 0;
    for (auto _ : state) {
        z += 0.1f; // the ball runs on, so every part has somewhere to go
        player.transform().SetPosition({0, 0.5f, z});
        chain.LateUpdate();
    }
    state.SetItemsProcessed(state.iterations() * parts);
}

BENCHMARK(BM_ChainFollow)->RangeMultiplier(4)->Range(16, 1024);

} // namespace
