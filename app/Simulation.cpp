/*
 * Runs the game without a window for a set length of time and returns a JSON summary. Settings
 * come from the options, then from the main run's defaults if this is the main run, then from
 * general fallbacks. The engine and store are set up first, then the timeline, then the game and
 * its first scene; after that each pass ticks one frame, runs the actions due and calls the
 * observer.
 */
#include "app/Simulation.h"

#include "content/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Timeline.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedFingerSource.h"
#include "platform/store/DataDir.h"
#include "platform/store/Store.h"

namespace app {

nlohmann::json RunSimulation(const SimOptions& options, bool mainRun, const FrameObserver& afterFrame) {
    content::RunSettings settings;
    settings.contentDir = options.contentDir.value_or(content::BuiltInContentDir());
    settings.dataDir = platform::ResolveDataDir(options.dataDir);

    // DefaultRun sees only the two folders; the remaining settings are filled in afterwards.
    const content::MainRun main = content::DefaultRun(settings);
    settings.levelNo = options.level ? options.level : (mainRun ? main.levelNo : std::nullopt);
    settings.telemetryDir = options.telemetryDir;
    settings.configFiles = options.configFiles;
    settings.configOverrides = options.configOverrides;
    const std::string scene = options.scene.value_or(mainRun ? main.scene : content::FirstScene());
    const double seconds = options.seconds.value_or(mainRun ? main.seconds : 10.0);
    const std::optional<std::filesystem::path> timelineFile =
        options.timeline ? options.timeline : (mainRun ? std::optional(main.timeline) : std::nullopt);

    platform::Log::SetEcho(options.echoLog);
    platform::Engine engine(options.seed);
    platform::Store store(settings.dataDir);
    platform::Store::SetCurrent(&store);

    platform::ActionRegistry actions;
    // The actions have to be registered before Load, which resolves the timeline's entries through
    // this registry.
    AddEngineActions(actions, platform::InputSystem::Get().AddSource<platform::ScriptedFingerSource>());
    content::AddTimelineActions(actions);
    platform::Timeline timeline =
        timelineFile ? platform::Timeline::Load(*timelineFile, actions) : platform::Timeline();

    content::InstallGame(engine, settings);
    // Scenes can be looked up only once InstallGame has run.
    if (!engine.IsSceneRegistered(scene)) throw UsageError("--scene: no scene is named '" + scene + "'");
    engine.LoadScene(scene);

    // Actions due at a time run after the frame that reaches it (so those at 0 find the first scene
    // built), each contained like any other callback.
    const auto runStep = [&](const platform::TimelineStep& step) {
        engine.Guard(nullptr, ("timeline action " + step.action).c_str(), step.run);
    };
    std::int64_t frames = 0;
    // The small tolerance prevents an extra frame when the summed frame times end a hair below the
    // target: 10 seconds at 1/60 should take 600 frames, not 601.
    while (engine.unscaledTime() + 1e-9 < seconds) {
        engine.Tick(options.frameTime);
        ++frames;
        timeline.RunDue(engine.unscaledTime(), runStep);
        if (afterFrame) afterFrame();
    }

    nlohmann::json summary;
    summary["scene"] = engine.activeSceneName();
    summary["frames"] = frames;
    summary["seconds"] = engine.time();
    summary["errors"] = platform::Log::Errors().size();
    nlohmann::json report = nlohmann::json::object();
    content::ReportScene(engine, report);
    summary["report"] = report;
    store.Flush();
    // The current store is a pointer to a local variable, so it is cleared before that variable
    // goes away.
    platform::Store::SetCurrent(nullptr);
    return summary;
}

} // namespace app
