#include "content/Game.h"

#include "content/demo/DemoScene.h"

namespace content {

std::filesystem::path BuiltInContentDir() {
    if (const char* dir = std::getenv("NUMROLL_CONTENT_DIR"); dir && *dir) return dir;
    return NUMROLL_CONTENT_DIR;
}

void InstallGame(platform::Engine& engine, const RunSettings&) {
    engine.RegisterScene(demo::kSceneName, [](platform::Scene&) { demo::Build(); });
}

std::string FirstScene() {
    return demo::kSceneName;
}

MainRun DefaultRun(const RunSettings& settings) {
    return {FirstScene(), settings.contentDir / "timelines" / "demo.json", 8.0};
}

void AddTimelineActions(platform::ActionRegistry&) {}

void ReportScene(platform::Engine& engine, nlohmann::json& report) {
    if (engine.activeSceneName() == demo::kSceneName) demo::Report(report);
}

} // namespace content
