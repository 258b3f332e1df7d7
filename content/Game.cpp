#include "content/Game.h"

#include "content/demo/DemoScene.h"
#include "content/gameplay/GamePlay.h"
#include "content/infinity/InfinityScene.h"
#include "content/shared/PersistentObjects.h"
#include "content/shared/ServicesSetup.h"
#include "content/splash/SplashScene.h"

namespace content {

std::filesystem::path BuiltInContentDir() {
    if (const char* dir = std::getenv("NUMROLL_CONTENT_DIR"); dir && *dir) return dir;
    return NUMROLL_CONTENT_DIR;
}

// The configuration is read first, so a bad value refuses the run before anything starts. The persistent
// objects are made by the run's first scene (EnsurePersistentObjects): the splash, or a scene named on
// the command line.
InstalledGame InstallGame(platform::Engine& engine, const RunSettings& settings) {
    const GameConfig config = LoadRunConfig(settings);
    engine.RegisterScene(demo::kSceneName, [](platform::Scene&) { demo::Build(); });
    splash::Install(engine, settings, config.privacyPolicyUrl);
    const std::size_t levels = gameplay::Install(engine, settings);
    infinity::Install(engine, settings);
    return {levels};
}

std::string FirstScene() {
    return splash::kSceneName;
}

// A first launch as a player has it: the consent, the loading bar, then level 1 from tap to play with a
// finger weaving across the track, through the finish and its finale to the completion screen, and next.
MainRun DefaultRun(const RunSettings& settings) {
    return {FirstScene(), settings.contentDir / "timelines" / "first_launch.json", 32.0, std::nullopt};
}

void AddTimelineActions(platform::ActionRegistry& actions) {
    AddServiceActions(actions);
}

void ReportScene(platform::Engine& engine, nlohmann::json& report) {
    splash::Report(engine, report);
    if (engine.activeSceneName() == demo::kSceneName) demo::Report(report);
    if (engine.activeSceneName() == "GamePlay") gameplay::Report(engine, report);
    if (engine.activeSceneName() == infinity::kSceneName) infinity::Report(engine, report);
    ReportServices(engine, report);
}

} // namespace content
