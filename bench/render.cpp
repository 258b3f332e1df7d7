// Drawing scenes in view on this machine's GL (Mesa's software renderer under xvfb-run, 5 threads unless
// LP_NUM_THREADS says otherwise): level 1 at a phone's 540 × 960 and 1080 × 1920, with the water and
// without it (a copy of the content without effects.json), the same track with 1,000 more balls, and the
// endless mode with its chain. Each frame is drawn twice in turn, by the renderer and by the minimal
// program of the same draws (bench/minimal), so `ratio` compares the two in the same moments of the
// machine's load. Also the CPU time of gathering the draw list.
#include "app/run/Session.h"
#include "app/screen/Screen.h"
#include "bench/minimal/MinimalRenderer.h"
#include "content/Game.h"
#include "content/readers/LookFile.h"
#include "platform/render/FrameTarget.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>

#include <unistd.h>

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

enum SceneKind { kLevel = 0, kEndless = 1 };

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A scene in view: level 1 one second after it started, with `extraBalls` copies of a loose ball spread
// ahead, or the endless mode's scripted run 19.5 s in (its chain behind the ball, walls ahead).
class SceneInView {
public:
    SceneInView(SceneKind kind, int extraBalls, bool water) {
        // Named by the process too, so that two runs at once keep their own copies.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("numroll-render-bench-" + std::to_string(getpid()) + "-" + std::to_string(kind) + "-" +
                    std::to_string(extraBalls) + (water ? "-water" : "-dry"));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        app::SimOptions o;
        o.scene = kind == kLevel ? "GamePlay" : "InfiniteMode";
        o.dataDir = dataDir_ / "data";
        if (!water) {
            o.contentDir = dataDir_ / "content";
            std::filesystem::copy(content::BuiltInContentDir(), *o.contentDir,
                                  std::filesystem::copy_options::recursive);
            std::filesystem::remove(*o.contentDir / "effects.json");
        }
        if (kind == kEndless) o.timeline = content::BuiltInContentDir() / "timelines" / "endless.json";
        o.echoLog = false;
        o.seconds = kind == kLevel ? 1 : 19.5;
        session_ = std::make_unique<app::Session>(o, false);
        while (!session_->finished())
            session_->Step(o.frameTime);
        Engine& e = session_->engine();
        const GameObject* ball = nullptr;
        for (const MeshRenderer* r : e.FindObjectsOfType<MeshRenderer>())
            if (r->transform().parent() && r->transform().parent()->gameObject().tag == "Ball") {
                ball = &r->transform().parent()->gameObject();
                break;
            }
        for (int i = 0; i < extraBalls && ball; ++i)
            e.Instantiate(*ball, Vec3(-1.5f + 0.75f * float(i % 5), 0.5f, 6 + 0.8f * float(i / 5)));
    }
    ~SceneInView() {
        session_.reset();
        std::filesystem::remove_all(dataDir_);
    }
    Engine& engine() { return session_->engine(); }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<app::Session> session_;
};

struct Gl {
    Gl()
        : window((setenv("LP_NUM_THREADS", "5", 0), window::OpenWindow({"numroll bench", 64, 64, false}))),
          screen(app::LoadLook(content::BuiltInContentDir()), render::DefaultFontFile()) {}
    render::FrameTarget& Target(int width, int height) {
        auto& target = targets[{width, height}];
        if (!target) target = std::make_unique<render::FrameTarget>(width, height);
        return *target;
    }
    std::unique_ptr<window::Window> window;
    app::Screen screen;
    bench::MinimalRenderer minimal;
    std::map<std::pair<int, int>, std::unique_ptr<render::FrameTarget>> targets;
};

Gl& SharedGl() {
    static Gl gl;
    return gl;
}

// Arguments: scene kind, extra balls, water (1) or not, frame height (the width is 9/16 of it).
void Frame(benchmark::State& state) {
    Gl& gl = SharedGl();
    SceneInView scene(SceneKind(state.range(0)), int(state.range(1)), state.range(2) != 0);
    const int height = int(state.range(3)), width = height * 9 / 16;
    const render::Viewport full{0, 0, width, height};
    gl.Target(width, height).Bind();
    // The minimal program draws what the renderer's last gathering left in the list. A first frame of
    // each, untimed, leaves the programs' compilation and the buffers' first growth out.
    const render::DrawList& list = gl.screen.Gather(scene.engine());
    gl.screen.Draw(full, full);
    gl.minimal.Draw(list, full);
    glFinish();
    double ours = 0, minimal = 0, cpu = 0, minimalCpu = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        // Which of the two draws first alternates, so neither always meets the other's leftovers.
        for (int turn = 0; turn < 2; ++turn) {
            const Clock::time_point start = Clock::now();
            if ((turn == 0) == oursFirst) {
                const double cpuStart = ThreadCpuSeconds();
                gl.screen.Gather(scene.engine());
                gl.screen.Draw(full, full);
                glFinish();
                cpu += ThreadCpuSeconds() - cpuStart;
                const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
                ours += seconds;
                state.SetIterationTime(seconds);
            } else {
                const double cpuStart = ThreadCpuSeconds();
                gl.minimal.Draw(list, full);
                glFinish();
                minimalCpu += ThreadCpuSeconds() - cpuStart;
                minimal += std::chrono::duration<double>(Clock::now() - start).count();
            }
        }
        oursFirst = !oursFirst;
    }
    const double n = double(state.iterations());
    state.counters["fps"] = n / ours;
    state.counters["minimal_fps"] = n / minimal;
    state.counters["ratio"] = ours / minimal;
    state.counters["cpu_ms"] = cpu / n * 1e3;
    state.counters["minimal_cpu_ms"] = minimalCpu / n * 1e3;
    state.counters["draws"] = gl.screen.drawCalls();
    state.counters["minimal_draws"] = gl.minimal.drawCalls();
    state.counters["triangles"] = double(gl.minimal.triangles());
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(Frame)
    ->ArgNames({"endless", "balls", "water", "height"})
    ->Args({kLevel, 0, 1, 960})
    ->Args({kLevel, 0, 1, 1920})
    ->Args({kLevel, 0, 0, 1920})
    ->Args({kLevel, 1000, 1, 1920})
    ->Args({kLevel, 1000, 0, 1920})
    ->Args({kEndless, 0, 1, 960})
    ->Args({kEndless, 0, 1, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void Gather(benchmark::State& state) {
    Gl& gl = SharedGl();
    SceneInView scene(kLevel, int(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(gl.screen.Gather(scene.engine()).stats());
}
BENCHMARK(Gather)
    ->ArgsProduct({{0, 1000}, {1, 0}})
    ->ArgNames({"balls", "water"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
