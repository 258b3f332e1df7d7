#pragma once
// What one run of the game is given on its command line: where the content and the player's data live,
// the level to start at and the settings over the shipped configuration. Every scene is built with it.
#include <cstddef>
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
    std::optional<std::size_t> telemetryRingLines;     // a capped ring of lines instead of the files
    std::vector<std::filesystem::path> configFiles;    // --config-file, over content/data/config.json
    std::vector<std::string> configOverrides;          // --config KEY=VALUE, over both
};

} // namespace content
