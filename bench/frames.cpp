// Frames of whole scripted runs, as `numroll sim` plays them: the worst frame's wall time, the frame
// that saves the most (the completion frame of a level) and the mean CPU time of a frame; and the time
// from an empty process to the first frame of "GamePlay".
#include "app/run/Simulation.h"
#include "content/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A fresh data folder per run, so every run is a first launch.
class FreshDataDir {
public:
    FreshDataDir() {
        std::string pattern = (fs::temp_directory_path() / "numroll-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
        path_ = pattern;
    }
    ~FreshDataDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct FrameStats {
    double worstSeconds = 0;
    double savingSeconds = 0; // the frame with the most store saves
    int mostSaves = 0;
    double cpuSeconds = 0;
    long frames = 0;
};

FrameStats PlayRun(app::SimOptions options, bool mainRun) {
    FreshDataDir data;
    options.dataDir = data.path();
    options.echoLog = false;
    FrameStats stats;
    Clock::time_point frameStart = Clock::now();
    double cpuStart = ThreadCpuSeconds();
    int savesBefore = 0;
    const auto afterFrame = [&] {
        const Clock::time_point now = Clock::now();
        const double cpu = ThreadCpuSeconds();
        const double seconds = std::chrono::duration<double>(now - frameStart).count();
        const int saves = platform::Store::Current().SaveCount();
        stats.worstSeconds = std::max(stats.worstSeconds, seconds);
        if (saves - savesBefore > stats.mostSaves) {
            stats.mostSaves = saves - savesBefore;
            stats.savingSeconds = seconds;
        }
        stats.cpuSeconds += cpu - cpuStart;
        ++stats.frames;
        savesBefore = saves;
        // The observer's own work is left out of the next frame.
        frameStart = Clock::now();
        cpuStart = ThreadCpuSeconds();
    };
    app::RunSimulation(options, mainRun, afterFrame);
    return stats;
}

void Report(benchmark::State& state, app::SimOptions options, bool mainRun) {
    double worst = 0, saving = 0, cpu = 0;
    int saves = 0;
    long frames = 0;
    for (auto _ : state) {
        const FrameStats s = PlayRun(options, mainRun);
        worst = std::max(worst, s.worstSeconds);
        saving = std::max(saving, s.savingSeconds);
        saves = s.mostSaves;
        cpu += s.cpuSeconds;
        frames += s.frames;
        platform::Log::Clear();
    }
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["saving_frame_ms"] = saving * 1e3;
    state.counters["saves_in_saving_frame"] = saves;
    state.counters["frame_cpu_us"] = frames ? cpu / double(frames) * 1e6 : 0;
}

app::SimOptions Run(std::string scene, std::string timeline, double seconds, std::optional<int> level) {
    app::SimOptions o;
    o.scene = std::move(scene);
    o.timeline = content::BuiltInContentDir() / "timelines" / timeline;
    o.seconds = seconds;
    o.level = level;
    return o;
}

// The first launch: consent, loading bar, level 1 to its completion screen, next.
void MainRun(benchmark::State& state) {
    Report(state, app::SimOptions{}, true);
}
void GamePlayRun(benchmark::State& state) {
    Report(state, Run("GamePlay", "level2.json", 22, 1), false);
}
void EndlessRun(benchmark::State& state) {
    Report(state, Run("InfiniteMode", "endless.json", 45, std::nullopt), false);
}

// From nothing to the first frame of the level scene: the engine, the store, the game's set-up, the
// scene build.
void StartToFirstGamePlayFrame(benchmark::State& state) {
    platform::Log::SetEcho(false);
    for (auto _ : state) {
        FreshDataDir data;
        const Clock::time_point start = Clock::now();
        {
            platform::Engine engine;
            platform::Store store(data.path());
            platform::Store::SetCurrent(&store);
            content::RunSettings settings;
            settings.contentDir = content::BuiltInContentDir();
            settings.dataDir = data.path();
            content::InstallGame(engine, settings);
            engine.LoadScene("GamePlay");
            engine.Tick(1.0 / 60);
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
            platform::Store::SetCurrent(nullptr);
        }
        platform::Log::Clear();
    }
}

BENCHMARK(MainRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GamePlayRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EndlessRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StartToFirstGamePlayFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
