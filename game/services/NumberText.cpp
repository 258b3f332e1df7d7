/*
 * Turns integers and floats into text and brings float scores into 32 bits; no state is kept
 * between calls.
 */
#include "game/services/NumberText.h"

#include <cmath>
#include <limits>

#include "platform/core/FloatText.h"

namespace game {

std::string NumberText(std::int32_t value) {
    return std::to_string(value);
}

std::string NumberText(float value) {
    return platform::ShortestFixedText(value);
}

std::int32_t TruncatedScore(float score) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (std::isnan(score)) return 0;
    const double truncated = std::trunc(double(score));
    // Both limits are exact as doubles, so 3e9 stops at 2147483647 before the cast.
    if (truncated <= double(Limits::min())) return Limits::min();
    if (truncated >= double(Limits::max())) return Limits::max();
    return std::int32_t(truncated);
}

} // namespace game
