// Where moving things are drawn (the interpolation between fixed steps) for 16 to 4,096 bodies, each with
// a child that a renderer would draw: the poses kept at a step, and a frame's refresh and look-ups; and as
// many transforms placed by a placer each frame (a chain trailing a body). The cost per body or placed
// transform should stay flat, and a frame allocates nothing.
#include "platform/core/DrawnPoses.h"
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

} // namespace

// Every allocation is counted. Out of line, so that the optimiser never pairs an inlined new with free.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace platform;

void BM_DrawnPoses(benchmark::State& state) {
    const int bodies = int(state.range(0));
    Engine engine;
    DrawnPoses& drawn = engine.System<DrawnPoses>();
    drawn.Enable();
    std::vector<Transform*> moving, children;
    for (int i = 0; i < bodies; ++i) {
        GameObject& body = engine.CreateObject("Ball");
        body.transform().SetPosition({0.3f * float(i % 9), 0.5f, float(i)});
        drawn.Track(body.transform());
        moving.push_back(&body.transform());
        children.push_back(&engine.CreateObject("Label", &body.transform()).transform());
    }
    engine.Tick(0.02); // one fixed step, so every body has its poses
    float z = 0;
    long before = allocations;
    for (auto _ : state) {
        // A fixed step: each body moves on.
        z += 0.1f;
        drawn.BeginFixedStep();
        for (Transform* t : moving)
            t->SetPosition(t->position() + Vec3(0, 0, 0.1f));
        drawn.EndFixedStep();
        // A drawn frame: the refresh and one look-up per drawn child.
        drawn.Refresh();
        float sum = 0;
        for (const Transform* c : children)
            if (const glm::mat4* m = drawn.Correction(*c)) sum += (*m)[3][2];
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(double(allocations - before) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * bodies);
}

BENCHMARK(BM_DrawnPoses)->RangeMultiplier(4)->Range(16, 4096);

// Places each trailer a metre behind the one ahead, the first behind the leading body as drawn.
class Trail final : public DrawnPlacer {
public:
    Trail(Transform& leader, std::vector<Transform*> trailers)
        : leader_(leader), trailers_(std::move(trailers)) {}
    void PlaceDrawn(DrawnPoses& drawn) override {
        Vec3 at = drawn.Position(leader_);
        for (Transform* t : trailers_) {
            at -= Vec3(0, 0, 1);
            drawn.Place(*t, at, IdentityQuat());
        }
    }

private:
    Transform& leader_;
    std::vector<Transform*> trailers_;
};

void BM_DrawnPosesPlaced(benchmark::State& state) {
    const int placed = int(state.range(0));
    Engine engine;
    DrawnPoses& drawn = engine.System<DrawnPoses>();
    drawn.Enable();
    GameObject& body = engine.CreateObject("Ball");
    drawn.Track(body.transform());
    std::vector<Transform*> trailers, labels;
    for (int i = 0; i < placed; ++i) {
        GameObject& part = engine.CreateObject("Part");
        trailers.push_back(&part.transform());
        labels.push_back(&engine.CreateObject("Label", &part.transform()).transform());
    }
    Trail trail(body.transform(), trailers);
    drawn.AddPlacer(trail);
    engine.Tick(0.02);
    drawn.Refresh(); // the placed transforms' entries are made once
    long before = allocations;
    for (auto _ : state) {
        drawn.BeginFixedStep();
        body.transform().SetPosition(body.transform().position() + Vec3(0, 0, 0.1f));
        drawn.EndFixedStep();
        drawn.Refresh();
        float sum = 0;
        for (const Transform* c : labels)
            if (const glm::mat4* m = drawn.Correction(*c)) sum += (*m)[3][2];
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(double(allocations - before) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * placed);
    drawn.RemovePlacer(trail);
}

BENCHMARK(BM_DrawnPosesPlaced)->RangeMultiplier(4)->Range(16, 4096);

} // namespace
