#include "content/Game.h"

namespace content {

std::filesystem::path BuiltInContentDir() {
    if (const char* dir = std::getenv("NUMROLL_CONTENT_DIR"); dir && *dir) return dir;
    return NUMROLL_CONTENT_DIR;
}

void InstallGame(platform::Engine&, const RunSettings&) {}

std::string FirstScene() {
    return "Demo";
}

MainRun DefaultRun(const RunSettings& settings) {
    return {FirstScene(), settings.contentDir / "timelines" / "demo.json", 8.0};
}

void AddTimelineActions(platform::ActionRegistry&) {}

void ReportScene(platform::Engine&, nlohmann::json&) {}

} // namespace content
