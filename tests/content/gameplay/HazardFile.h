#pragma once
// A level file's hazards and pickups, read as the level reader reads them for a level 116 long and 5
// wide.
#include "content/readers/HazardData.h"
#include "platform/core/JsonData.h"

#include <nlohmann/json.hpp>

namespace content::gameplay {

inline Hazards ReadTestHazards(nlohmann::json hazards) {
    const platform::JsonNode root =
        platform::ParseJson(nlohmann::json{{"hazards", std::move(hazards)}}.dump(), "levels/test.json");
    return ReadHazards(root["hazards"], 116, 5);
}

} // namespace content::gameplay
