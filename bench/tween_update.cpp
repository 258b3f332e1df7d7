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
        // Lays the boxes out in rows of 100: box 250 stands at (50, 0, 2).
        t.SetLocalPosition({float(i % 100), 0, float(i / 100)});
        // -1 loops without end, so no tween finishes during the measurement and the load stays at
        // kTweens.
        make(t, i).SetLoops(-1, LoopType::Yoyo);
    }
    engine.Tick(1.0 / 60);
    TweenSystem& tweens = engine.System<TweenSystem>();
    for (auto _ : state)
        tweens.Animate();
    // Each Animate call counts as kTweens items, so the reported rate is in tweens per second.
    state.SetItemsProcessed(state.iterations() * kTweens);
}

using Make = Tween (*)(Transform&, int);

// The unused index keeps the signature the same as Make, so every maker fits the `kinds` table and
// the benchmark captures.
Tween MakeLocalMove(Transform& t, int) {
    return LocalMove(t, t.localPosition() + Vec3(0, 1, 0), 2);
}
Tween MakeWorldMove(Transform& t, int) {
    return Move(t, t.position() + Vec3(1, 2, 3), 2).SetEase(Ease::InOutSine);
}
Tween MakeRotate(Transform& t, int) {
    return LocalRotate(t, {0, 180, 0}, 2).SetEase(Ease::OutBack);
}
Tween MakeScale(Transform& t, int) {
    return Scale(t, 2, 2).SetEase(Ease::OutBounce);
}
Tween MakePunch(Transform& t, int) {
    return PunchScale(t, Vec3(0.5f), 2);
}
// The two waypoints are offsets from the box's own start, so each box follows a path of the same
// shape.
Tween MakePath(Transform& t, int) {
    return MovePath(t, {t.position() + Vec3(1, 0, 1), t.position() + Vec3(0, 1, 3)}, 2, {.lookAt = true});
}
Tween MakeElasticAxis(Transform& t, int) {
    return MoveX(t, 5, 2).SetEase(Ease::InOutElastic);
}
// Interleaves the kinds by index, so neighbouring tweens differ. 10,000 is 6 * 1666 + 4, so the
// first four kinds get 1,667 tweens and the last two 1,666.
Tween MakeMixed(Transform& t, int i) {
    static constexpr Make kinds[] = {MakeWorldMove, MakeRotate, MakeScale,
                                     MakePunch,     MakePath,   MakeElasticAxis};
    // The 6 must match the length of `kinds`: a larger divisor would read past its end.
    return kinds[i % 6](t, i);
}

// A plain function that BENCHMARK_CAPTURE can bind a maker to. The call through the pointer
// happens only in set-up, outside the timed loop.
void BM_TweenUpdate(benchmark::State& state, Make make) {
    RunUpdates(state, make);
}
// The second argument is only the label after the slash, as in BM_TweenUpdate/LocalMove; the third
// picks the maker.
BENCHMARK_CAPTURE(BM_TweenUpdate, LocalMove, MakeLocalMove)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TweenUpdate, WorldMoveInOutSine, MakeWorldMove)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TweenUpdate, LocalRotateOutBack, MakeRotate)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TweenUpdate, ScaleOutBounce, MakeScale)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TweenUpdate, PunchScale, MakePunch)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TweenUpdate, PathLookAt, MakePath)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TweenUpdate, MoveXInOutElastic, MakeElasticAxis)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TweenUpdate, Mixed, MakeMixed)->Unit(benchmark::kMicrosecond);

} // namespace
