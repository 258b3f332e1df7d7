// Grouping a pass of UI draws (DrawGroups): cards laid out in a grid, each a panel with a title of three
// words and a badge over the panel's corner, in the order a canvas walks them. The draws come out in a
// few groups whatever the count of cards, and the time grows about linearly with it.
#include "platform/render/DrawGroups.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform;
using namespace platform::render;

enum Key { kShapes, kGlyphs };

void GroupCards(benchmark::State& state) {
    const int cards = int(state.range(0)), across = 8;
    const float side = 2.0f / float(across);
    DrawGroups groups;
    for (auto _ : state) {
        groups.Clear();
        for (int c = 0; c < cards; ++c) {
            const Vec2 min{-1 + side * float(c % across), -1 + side * float(c / across) / 4};
            const Vec2 max = min + Vec2(0.9f * side, 0.2f * side);
            groups.Add(kShapes, {min, max});
            for (int word = 0; word < 3; ++word) {
                const float x = min.x + 0.05f * side + float(word) * 0.28f * side;
                groups.Add(kGlyphs, {{x, min.y + 0.05f * side}, {x + 0.25f * side, min.y + 0.15f * side}});
            }
            groups.Add(kShapes, {max - Vec2(0.1f * side), max + Vec2(0.02f * side)});
        }
        groups.Finish();
        benchmark::DoNotOptimize(groups.groups().data());
    }
    state.counters["draws"] = double(groups.groups().size());
    state.counters["ns_per_draw"] = benchmark::Counter(
        double(cards * 5), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(GroupCards)->ArgName("cards")->RangeMultiplier(8)->Range(8, 512)->Unit(benchmark::kMicrosecond);

} // namespace
