#pragma once
// The level-mode scene "GamePlay": built from the data files under content/data, with its timeline
// action and its part of a run's summary.
#include "content/Game.h"

namespace content::gameplay {

// Reads and checks every data file of the scene (throws platform::DataError), then registers the scene.
void Install(platform::Engine& engine, const RunSettings& settings);
// "start": sets the player ball rolling, loading the stored level first when nothing has loaded it.
void AddActions(platform::ActionRegistry& actions);
// The level row, the ball's position and the finish hand-off, and what the runs did (RunReport.h).
void Report(platform::Engine& engine, nlohmann::json& report);

} // namespace content::gameplay
