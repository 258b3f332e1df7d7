#pragma once
// What the app needs from the game's content: its scenes, the timeline actions it understands beyond
// the engine's own, and the per-scene part of a run's summary.
#include "platform/core/Engine.h"
#include "platform/core/Timeline.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content {

struct RunSettings {
    std::filesystem::path contentDir;                  // content/data
    std::filesystem::path dataDir;                     // where the store and telemetry live
    std::optional<int> levelNo;                        // level row to store before the first scene (--level)
    std::optional<std::filesystem::path> telemetryDir; // --telemetry-dir; default <dataDir>/telemetry
    std::vector<std::filesystem::path> configFiles;    // --config-file, over content/data/config.json
    std::vector<std::string> configOverrides;          // --config KEY=VALUE, over both
};

// Registers every scene with the engine and prepares the run (objects that exist before the first
// scene, settings read from the content folder).
void InstallGame(platform::Engine& engine, const RunSettings& settings);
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
