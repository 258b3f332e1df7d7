/*
 * Builds one run of the game from its options, steps it and sums it up. The constructor settles
 * the options, opens the store, registers the actions, parses the timeline with them, installs the
 * game and loads the first scene, each step relying on earlier ones. Step then advances the engine
 * and runs the timeline actions that came due, while RunAction and Finger bring in live input
 * under the same guard. Finish closes the run with the summary.
 */
#include "app/run/Simulation.h"

#include "app/cli/OptionPaths.h"
#include "app/run/Session.h"
#include "content/Game.h"
#include "platform/input/InputSystem.h"
#include "platform/services/ServicesSystem.h"
#include "platform/store/DataDir.h"

namespace app {

namespace {
constexpr double kUploadGraceSeconds = 3;
} // namespace

Session::Session(const SimOptions& options, bool mainRun) : options_(options), engine_(options.seed) {
    if (options.contentDir) RequireFolder("--content-dir", *options.contentDir);
    if (options.dataDir) MakeFolder("--data-dir", *options.dataDir);
    if (options.telemetryDir) MakeFolder("--telemetry-dir", *options.telemetryDir);
    content::RunSettings settings;
    settings.contentDir = options.contentDir.value_or(content::BuiltInContentDir());
    settings.dataDir = platform::ResolveDataDir(options.dataDir);

    const content::MainRun main = content::DefaultRun(settings);
    // An option that was given wins; the defaults of the main run count only when `mainRun` is
    // set, and otherwise no level is chosen here. Scene, length and timeline below are settled the
    // same way.
    settings.levelNo = options.level ? options.level : (mainRun ? main.levelNo : std::nullopt);
    settings.telemetryDir = options.telemetryDir;
    settings.telemetryRingLines = options.telemetryRingLines;
    settings.configFiles = options.configFiles;
    settings.configOverrides = options.configOverrides;
    const std::string scene = options.scene.value_or(mainRun ? main.scene : content::FirstScene());
    seconds_ = options.seconds.value_or(mainRun ? main.seconds : kDefaultSeconds);
    timelineFile_ =
        options.timeline ? options.timeline : (mainRun ? std::optional(main.timeline) : std::nullopt);

    // Checked before the store is opened, so a wrong path ends the run without touching it. Only a
    // timeline named in the options is checked here, not the main run's own.
    if (options.timeline) RequireFile("--timeline", *options.timeline);
    for (const std::filesystem::path& file : options.configFiles)
        RequireFile("--config-file", file);

    platform::Log::SetEcho(options.echoLog);
    dataDir_ = settings.dataDir;
    store_.emplace(settings.dataDir);
    platform::Store::SetCurrent(&*store_);

    fingers_ = &platform::InputSystem::Get().AddSource<platform::ScriptedFingerSource>();
    AddEngineActions(actions_, *fingers_);
    content::AddTimelineActions(actions_);
    // Loading takes the registry, so both sets of actions have to be in it by now.
    if (timelineFile_) timeline_ = platform::Timeline::Load(*timelineFile_, actions_);

    const content::InstalledGame game = content::InstallGame(engine_, settings);
    // Before the first scene, which stores the row: a row the content lacks is refused, not stored.
    if (options.level) RequireLevelRow("--level", *options.level, game.levels);
    // Scene names are known only once the game is installed, so this check cannot move up to the
    // other options.
    if (!engine_.IsSceneRegistered(scene))
        throw UsageError("--scene: expected the name of a scene (" + engine_.SceneNames() + ")");
    engine_.LoadScene(scene);
}

Session::~Session() {
    // Clears the global pointer while store_ still exists; the members are destroyed after this
    // body.
    platform::Store::SetCurrent(nullptr);
}

// Actions due at a time run after the frame that reaches it (so those at 0 find the first scene built),
// each contained like any other callback.
double Session::NextFrameTime() const {
    // frames_ is the index of the next frame. With recorded lengths of 16000 and 17000, frame 0
    // gets 0.016 s, frame 1 gets 0.017 s, and from frame 2 on the options' frame time is used.
    const auto& recorded = timeline_.frameMicroseconds();
    return std::size_t(frames_) < recorded.size() ? recorded[std::size_t(frames_)] * 1e-6
                                                  : options_.frameTime;
}

void Session::Step(double dt) {
    engine_.Tick(dt);
    ++frames_;
    timeline_.RunDue(engine_.realTime(), [&](const platform::TimelineStep& step) {
        engine_.Guard(nullptr, ("timeline action " + step.action).c_str(), step.run);
    });
}

void Session::RunAction(const nlohmann::json& event) {
    // Going through text gives the parsers the same kind of node a timeline file gives them.
    // Parsing stays outside the guard, so a malformed event throws to the caller; only the action
    // itself is contained.
    const platform::JsonNode node = platform::ParseJson(event.dump(), "live input");
    const std::string action = node["action"].AsString();
    const std::function<void()> run = actions_.Parse(action, node);
    engine_.Guard(nullptr, ("action " + action).c_str(), run);
}

void Session::Finger(const platform::FingerEvent& event) {
    engine_.Guard(nullptr, "live finger", [&] { ApplyFinger(*fingers_, event); });
}

nlohmann::json Session::Report() {
    nlohmann::json report = nlohmann::json::object();
    content::ReportScene(engine_, report);
    return report;
}

nlohmann::json Session::Finish() {
    nlohmann::json summary;
    summary["scene"] = engine_.activeSceneName();
    summary["frames"] = frames_;
    summary["seconds"] = engine_.time();
    // Counted before the report is made, so an error logged by the report, the flush or the upload
    // is not in the number.
    summary["errors"] = platform::Log::Errors().size();
    summary["report"] = Report();
    store_->Flush();
    // What waits for a collector gets a last few seconds; the rest stays queued for the next launch.
    if (platform::services::TelemetryUplink* uplink =
            engine_.System<platform::services::ServicesSystem>().local().uplink())
        uplink->Close(kUploadGraceSeconds);
    return summary;
}

nlohmann::json RunSimulation(const SimOptions& options, bool mainRun, const FrameObserver& afterFrame) {
    Session session(options, mainRun);
    // The end is tested before each step, so a run of 0 seconds steps no frame and goes straight
    // to Finish.
    while (!session.finished()) {
        session.Step(session.NextFrameTime());
        if (afterFrame) afterFrame();
    }
    return session.Finish();
}

} // namespace app
