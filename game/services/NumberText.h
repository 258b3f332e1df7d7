#pragma once
// How numbers are written into telemetry names and texts: integers in plain decimal; floats in plain
// decimal without trailing zeros, in the shortest form that reads back to the same float (never in
// exponent form). Scores go to the progression service as 32-bit integers truncated toward zero.
#include <cstdint>
#include <string>

namespace game {

std::string NumberText(std::int32_t value);
std::string NumberText(float value);

// Truncated toward zero; a score beyond the 32-bit range is held at its nearest end and not-a-number
// counts as 0, where a plain conversion would be undefined.
std::int32_t TruncatedScore(float score);

} // namespace game
