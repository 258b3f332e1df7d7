// The tween update (frame step 8) with 10,000 running tweens, in steady state.
#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform;
using namespace platform::tween;

constexpr int kTweens = 10000;

// Objects with one endless tween each, made by `make`; one frame has run, so every tween has started.
template <class Make> void RunUpdates(benchmark::State& state, Make make) {
    Engine engine;
    for (int i = 0; i < kTweens; ++i) {
        Transform& t = engine.CreateObject("Box").transform();
        t.SetLocalPosition({float(i % 100), 0, float(i / 100)});
        make(t, i).SetLoops(-1, LoopType::Yoyo);
    }
    engine.Tick(1.0 / 60);
    TweenSystem& tweens = engine.System<TweenSystem>();
    for (auto _ : state)
        tweens.Animate();
    state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_TweenUpdate_LocalMove(benchmark::State& state) {
    RunUpdates(state, [](Transform& t, int) { return LocalMove(t, t.localPosition() + Vec3(0, 1, 0), 2); });
}
BENCHMARK(BM_TweenUpdate_LocalMove)->Unit(benchmark::kMicrosecond);

void BM_TweenUpdate_Mixed(benchmark::State& state) {
    RunUpdates(state, [](Transform& t, int i) {
        switch (i % 6) {
        case 0:
            return Move(t, t.position() + Vec3(1, 2, 3), 2).SetEase(Ease::InOutSine);
        case 1:
            return LocalRotate(t, {0, 180, 0}, 2).SetEase(Ease::OutBack);
        case 2:
            return Scale(t, 2, 2).SetEase(Ease::OutBounce);
        case 3:
            return PunchScale(t, Vec3(0.5f), 2);
        case 4:
            return MovePath(t, {t.position() + Vec3(1, 0, 1), t.position() + Vec3(0, 1, 3)}, 2,
                            {.lookAt = true});
        default:
            return MoveX(t, 5, 2).SetEase(Ease::InOutElastic);
        }
    });
}
BENCHMARK(BM_TweenUpdate_Mixed)->Unit(benchmark::kMicrosecond);

} // namespace
