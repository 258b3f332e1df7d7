// The CPU side of drawing the water each frame: packing the shader block (eight live ripples and the
// nearest shores among many) and placing every droplet of eight splashes.
#include "platform/core/Engine.h"
#include "platform/water/SplashDroplets.h"
#include "platform/water/WaterBlock.h"
#include "platform/water/WaterShore.h"
#include "platform/water/WaterSurface.h"
#include "platform/water/WaterWorld.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform;

// An engine holding one water surface of 240 by 420, the given number of shores, and every ripple
// slot filled. Shore i lies at z = 4i in one of five columns, x from -2 to 2, so 300 shores reach
// z = 1196.
struct WaterScene {
    explicit WaterScene(int shores) {
        auto batch = engine.Build();
        water = &engine.CreateObject("Water").AddComponent<water::WaterSurface>();
        water->size = {240, 420};
        for (int i = 0; i < shores; ++i) {
            GameObject& support = engine.CreateObject("Support");
            support.transform().SetPosition({float(i % 5) - 2, -3, 4.0f * float(i)});
            support.AddComponent<water::WaterShore>().halfSize = {0.7f, 0.7f};
        }
        for (int i = 0; i < water::RippleSlots::kCapacity; ++i)
            world().ripples.Add({float(i), float(3 * i)}, 0.5f + 0.05f * float(i), 0.1 * i);
    }
    water::WaterWorld& world() { return engine.System<water::WaterWorld>(); }

    Engine engine;
    // Points at a component of an object made by engine, so it is good only as long as engine
    // lives.
    water::WaterSurface* water = nullptr;
};

void BM_PackWaterBlock(benchmark::State& state) {
    WaterScene scene(int(state.range(0)));
    water::WaterBlock block;
    float near = 0;
    for (auto _ : state) {
        water::PackWaterBlock(*scene.water, scene.world(), {0, near}, 1.0, block);
        benchmark::DoNotOptimize(block);
        // The viewpoint moves 0.1 on each pass and restarts beyond 400, so the choice of nearest
        // shores keeps changing instead of being timed for one spot.
        near = near > 400 ? 0 : near + 0.1f;
    }
    state.SetLabel(std::to_string(state.range(0)) + " shores");
}
BENCHMARK(BM_PackWaterBlock)->Arg(0)->Arg(32)->Arg(300);

void BM_SplashDroplets(benchmark::State& state) {
    WaterScene scene(0);
    const water::RippleSlots& ripples = scene.world().ripples;
    float age = 0;
    for (auto _ : state) {
        Vec3 sum{0, 0, 0};
        for (int slot = 0; slot < water::RippleSlots::kCapacity; ++slot)
            for (int i = 0; i < water::kDroplets; ++i)
                sum += water::SplashDroplet(ripples.slot(slot), -2.5f, i, age).position;
        // The summed positions are handed over as a used result; otherwise the compiler could drop
        // the droplet calls.
        benchmark::DoNotOptimize(sum);
        // Ages run from 0 to just over 1 in steps of 0.016, so the timing averages a whole second
        // of flight.
        age = age > 1 ? 0 : age + 0.016f;
    }
    state.SetLabel("8 splashes of " + std::to_string(water::kDroplets) + " droplets");
}
BENCHMARK(BM_SplashDroplets);

} // namespace
