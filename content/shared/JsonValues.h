#pragma once
// Small value types that the data files of every scene share.
#include "platform/core/JsonData.h"
#include "platform/core/Math.h"

namespace content {

// [x, y, z]
platform::Vec3 ReadVec3(const platform::JsonNode& node);
// [x, y, z], each within [-limit, limit].
platform::Vec3 ReadVec3(const platform::JsonNode& node, double limit);
// "#RRGGBB" or "#RRGGBBAA"
platform::Color ReadColor(const platform::JsonNode& node);
// A number in (0, max] that stays above 0 as a float.
float ReadPositive(const platform::JsonNode& node, double max);

} // namespace content
