#pragma once
// `numroll bot`: plays a level or an endless run headless by reading the scene each frame, as a player
// who looks at the screen would: taps to play, keeps one finger down and steers with it, watches the
// rewarded videos its pickups offer. It acts only through timeline actions, so what it did can be
// written out as a timeline that `numroll sim` replays to the same summary.
#include "app/cli/Cli.h"

#include <nlohmann/json.hpp>

namespace app {

// Runs until the level's completion screen opens, the first failure, or the options' seconds, and
// returns the bot's line: outcome, cause, reached, par, stoppedAt, seconds, with the run's summary.
nlohmann::json RunBot(const SimOptions& options, const BotOptions& bot = {});

} // namespace app
