#pragma once
// Small value types that the data files of every scene share.
#include "platform/core/JsonData.h"
#include "platform/core/Math.h"

namespace content {

// The largest number a ball carries: data files name ball numbers 2, 4, 8 ... up to it.
inline constexpr int kLargestBallNumber = 2048;

// [x, y, z]
platform::Vec3 ReadVec3(const platform::JsonNode& node);
// [x, y, z], each within [-limit, limit].
platform::Vec3 ReadVec3(const platform::JsonNode& node, double limit);
// "#RRGGBB" or "#RRGGBBAA"
platform::Color ReadColor(const platform::JsonNode& node);
// A number in (0, max] that stays above 0 as a float.
float ReadPositive(const platform::JsonNode& node, double max);
// A ball number 2, 4, 8 … kLargestBallNumber as its row of a ball table (the number is 2^(row+1)).
int ReadBallRow(const platform::JsonNode& node);

} // namespace content
