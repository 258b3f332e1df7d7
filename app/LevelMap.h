#pragma once
// `numroll shot --map ROW`: a level drawn from above as an SVG picture, for designers and the docs: the
// track with its curves, the loose and held balls with their numbers, spikes, glass and release gates,
// pickups, the finish and the finale's walls or tiles. Drawn from the checked level data, so it shows
// what the scene is built from.
#include "app/Cli.h"
#include "content/gameplay/GamePlayData.h"

#include <nlohmann/json.hpp>

#include <string>

namespace app {

// The map of level row `row` of `data` (which must have that row). The track runs left to right.
std::string LevelMapSvg(const content::gameplay::GamePlayData& data, int row);

// Writes the map of options.mapRow to options.out (default levelN.svg) and returns {"map": file, "level":
// row}. A row past the last level is a UsageError; a file that cannot be written throws std::runtime_error.
nlohmann::json DrawLevelMap(const SimOptions& options, const ShotOptions& shot);

} // namespace app
