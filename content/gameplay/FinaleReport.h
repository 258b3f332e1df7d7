#pragma once
// The finales of a session, for the summary: per finale played, the level, its kind, the number the ball
// arrived with, the wall or tile that stopped it and when the completion screen opened.
#include "platform/core/Engine.h"

#include <nlohmann/json.hpp>

namespace content::gameplay {

void ReportFinales(platform::Engine& engine, nlohmann::json& report);

} // namespace content::gameplay
