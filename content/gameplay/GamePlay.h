#pragma once
// The level-mode scene "GamePlay": built from the data files under content/data, with its part of a
// run's summary. A run starts rolling by tap to play, like the game (UiBuild.h names the buttons).
#include "content/shared/RunSettings.h"
#include "platform/core/Engine.h"

#include <nlohmann/json.hpp>

#include <cstddef>

namespace content::gameplay {

// Reads and checks every data file of the scene (throws platform::DataError), then registers the scene.
// Returns the number of levels read.
std::size_t Install(platform::Engine& engine, const RunSettings& settings);
// The level row, the ball's position and the finish hand-off, and what the runs did (RunReport.h).
void Report(platform::Engine& engine, nlohmann::json& report);

} // namespace content::gameplay
