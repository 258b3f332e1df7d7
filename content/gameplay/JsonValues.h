#pragma once
// Small value types of the gameplay data files.
#include "platform/core/JsonData.h"
#include "platform/core/Math.h"

namespace content::gameplay {

// [x, y, z]
platform::Vec3 ReadVec3(const platform::JsonNode& node);
// "#RRGGBB" or "#RRGGBBAA"
platform::Color ReadColor(const platform::JsonNode& node);
// A number in (0, max].
float ReadPositive(const platform::JsonNode& node, double max);

} // namespace content::gameplay
