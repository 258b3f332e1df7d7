#pragma once
// What the app needs from the game's content: its scenes, the timeline actions it understands beyond
// the engine's own, and the per-scene part of a run's summary.
#include "content/shared/RunSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Timeline.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace content {

// What a run's options are checked against once the content is read.
struct InstalledGame {
    std::size_t levels; // the level rows are 0 to levels - 1
};
// Registers every scene with the engine and prepares the run (objects that exist before the first
// scene, settings read from the content folder).
InstalledGame InstallGame(platform::Engine& engine, const RunSettings& settings);
// The scene a run starts in when none is named.
std::string FirstScene();

// The main job: what `numroll` runs with no arguments.
struct MainRun {
    std::string scene;
    std::filesystem::path timeline;
    double seconds;
    std::optional<int> levelNo; // level row it stores first, as --level does
};
MainRun DefaultRun(const RunSettings& settings);
// The content folder of the build (content/data of the source tree).
std::filesystem::path BuiltInContentDir();
void AddTimelineActions(platform::ActionRegistry& actions);
// Adds what the active scene reports about the run.
void ReportScene(platform::Engine& engine, nlohmann::json& report);

} // namespace content
