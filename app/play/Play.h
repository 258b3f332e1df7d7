#pragma once
// `numroll play`: the game in a desktop window, driven by a real clock, with the mouse as finger 0.
#include "app/cli/Cli.h"

#include <nlohmann/json.hpp>

namespace platform::window {
class Window;
}

namespace app {

class Session;

// Plays until the window closes (or for --seconds when given) and returns the run's summary; with
// --record, writes the session's input as a timeline file that `sim` replays to the same summary (the
// path is checked first; see app/run/RecordFile.h for a recording that cannot be written at the end).
nlohmann::json RunPlay(const SimOptions& sim, const PlayOptions& play);
// The same in a window of the caller's (tests give one whose pointer and clock are scripted).
nlohmann::json RunPlay(Session& session, const PlayOptions& play, platform::window::Window& display);

} // namespace app
