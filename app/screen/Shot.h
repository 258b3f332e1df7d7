#pragma once
// `numroll shot`: a run as `sim` makes it that also draws the frames at given times into PNG files.
#include "app/cli/Cli.h"

#include <nlohmann/json.hpp>

namespace app {

// Writes DIR/shot_<time as given>.png for each time (the first frame that reaches it) and returns the
// run's summary, the same as `sim` gives for the same options. The run plays on a game screen of the
// pictures' shape (ScreenFit.h), so a taller size shows the game as a taller phone does.
nlohmann::json RunShot(const SimOptions& sim, const ShotOptions& shot, bool mainRun);

} // namespace app
