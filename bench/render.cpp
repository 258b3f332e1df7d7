// Drawing a level in view at 1080 × 1920 on this machine's GL (Mesa's software renderer under xvfb-run):
// frames per second, the CPU time of gathering the draw list, and draw calls per frame, for the shipped
// level 1 and for the same track with 1,000 more balls on it, each with the water and without it (a copy
// of the content without effects.json).
#include "app/LookFile.h"
#include "app/Screen.h"
#include "app/Session.h"
#include "content/Game.h"
#include "platform/core/Log.h"
#include "platform/render/FrameTarget.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace platform;

// A level scene one second after it started, with `extraBalls` copies of a loose ball spread ahead.
class LevelInView {
public:
    LevelInView(int extraBalls, bool water) {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("numroll-render-bench-" + std::to_string(extraBalls) + (water ? "-water" : "-dry"));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        app::SimOptions o;
        o.scene = "GamePlay";
        o.dataDir = dataDir_ / "data";
        if (!water) {
            o.contentDir = dataDir_ / "content";
            std::filesystem::copy(content::BuiltInContentDir(), *o.contentDir,
                                  std::filesystem::copy_options::recursive);
            std::filesystem::remove(*o.contentDir / "effects.json");
        }
        o.echoLog = false;
        o.seconds = 1;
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
    ~LevelInView() {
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
        : window(window::OpenWindow({"numroll bench", 64, 64, false})), target(1080, 1920),
          screen(app::LoadLook(content::BuiltInContentDir()), render::DefaultFontFile()) {}
    std::unique_ptr<window::Window> window;
    render::FrameTarget target;
    app::Screen screen;
};

Gl& SharedGl() {
    static Gl gl;
    return gl;
}

void Frame(benchmark::State& state) {
    Gl& gl = SharedGl();
    LevelInView level(int(state.range(0)), state.range(1) != 0);
    const render::Viewport full{0, 0, 1080, 1920};
    gl.target.Bind();
    for (auto _ : state) {
        gl.screen.Gather(level.engine());
        gl.screen.Draw(full, full);
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = gl.screen.drawCalls();
}
BENCHMARK(Frame)
    ->ArgsProduct({{0, 1000}, {1, 0}})
    ->ArgNames({"balls", "water"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void Gather(benchmark::State& state) {
    Gl& gl = SharedGl();
    LevelInView level(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(gl.screen.Gather(level.engine()).stats());
}
BENCHMARK(Gather)
    ->ArgsProduct({{0, 1000}, {1, 0}})
    ->ArgNames({"balls", "water"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
