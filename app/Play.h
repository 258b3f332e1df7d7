#pragma once
// `numroll play`: the game in a desktop window, driven by a real clock, with the mouse as finger 0.
#include "app/Cli.h"

#include <nlohmann/json.hpp>

namespace app {

// Plays until the window closes (or for --seconds when given) and returns the run's summary; with
// --record, writes the session's input as a timeline file that `sim` replays to the same summary.
nlohmann::json RunPlay(const SimOptions& sim, const PlayOptions& play);

} // namespace app
