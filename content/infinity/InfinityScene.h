#pragma once
// The endless-mode scene "InfiniteMode": built from infinity.json and the camera and skins it shares with
// "GamePlay", with its part of a run's summary. The screen flow enters play in the endless mode when the
// data component's mode number is 1 (set by the main menu's Infinity button).
#include "content/shared/RunSettings.h"
#include "platform/core/Engine.h"

#include <nlohmann/json.hpp>

namespace content::infinity {

inline constexpr const char* kSceneName = "InfiniteMode";

// Reads and checks the scene's data files (throws platform::DataError), then registers the scene.
void Install(platform::Engine& engine, const RunSettings& settings);
// The player's number, tier and chain, how far it ran, the patch under it and the best score.
void Report(platform::Engine& engine, nlohmann::json& report);

} // namespace content::infinity
