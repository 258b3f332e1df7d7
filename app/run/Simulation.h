#pragma once
// A headless, deterministic run of the game: fixed frame time, seeded randomness, a scripted timeline,
// and one JSON summary at the end.
#include "app/cli/Cli.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace platform {
class ActionRegistry;
class ScriptedFingerSource;
struct FingerEvent;
} // namespace platform

namespace app {

// The engine's own timeline actions: fingers and button clicks.
void AddEngineActions(platform::ActionRegistry& actions, platform::ScriptedFingerSource& fingers);
// What a finger action does: the event handed to `fingers` at the game's clock (a lift where the finger
// last was). Timeline actions and live input both come here, so a recorded session replays exactly.
void ApplyFinger(platform::ScriptedFingerSource& fingers, const platform::FingerEvent& event);

// Called after each frame and its timeline actions (benchmarks time frames with it).
using FrameObserver = std::function<void()>;

// Runs to the end and returns the summary. Bad files and arguments throw (DataError, UsageError).
nlohmann::json RunSimulation(const SimOptions& options, bool mainRun, const FrameObserver& afterFrame = {});

} // namespace app
