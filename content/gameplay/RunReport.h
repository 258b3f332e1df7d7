#pragma once
// What the level runs of a session did, for the summary: the player's number, merges, penalties,
// failures with their cause, scene loads and the failure-advert counter.
#include "platform/core/Engine.h"

#include <nlohmann/json.hpp>

namespace content::gameplay {

void ReportRuns(platform::Engine& engine, nlohmann::json& report);

} // namespace content::gameplay
