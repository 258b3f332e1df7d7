#include "content/Game.h"

#include "content/PersistentObjects.h"
#include "content/ServicesSetup.h"
#include "content/demo/DemoScene.h"
#include "content/gameplay/GamePlay.h"

namespace content {

std::filesystem::path BuiltInContentDir() {
    if (const char* dir = std::getenv("NUMROLL_CONTENT_DIR"); dir && *dir) return dir;
    return NUMROLL_CONTENT_DIR;
}

void InstallGame(platform::Engine& engine, const RunSettings& settings) {
    engine.RegisterScene(demo::kSceneName, [](platform::Scene&) { demo::Build(); });
    gameplay::Install(engine, settings);
    CreatePersistentObjects(engine, settings);
}

std::string FirstScene() {
    return "GamePlay";
}

// Level 1 with a finger weaving across the track until the ball has reached the finish.
MainRun DefaultRun(const RunSettings& settings) {
    return {FirstScene(), settings.contentDir / "timelines" / "level1.json", 20.0, 0};
}

void AddTimelineActions(platform::ActionRegistry& actions) {
    gameplay::AddActions(actions);
    AddServiceActions(actions);
}

void ReportScene(platform::Engine& engine, nlohmann::json& report) {
    if (engine.activeSceneName() == demo::kSceneName) demo::Report(report);
    if (engine.activeSceneName() == "GamePlay") gameplay::Report(engine, report);
    ReportServices(engine, report);
}

} // namespace content
