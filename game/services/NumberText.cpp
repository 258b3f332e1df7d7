#include "game/services/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {

std::string NumberText(std::int32_t value) {
    return std::to_string(value);
}

std::string NumberText(float value) {
    // The largest float written in fixed notation has 39 digits before the point; the smallest
    // subnormal about 45 after it.
    char text[96];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, written.ptr);
}

std::int32_t TruncatedScore(float score) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (std::isnan(score)) return 0;
    const double truncated = std::trunc(double(score));
    if (truncated <= double(Limits::min())) return Limits::min();
    if (truncated >= double(Limits::max())) return Limits::max();
    return std::int32_t(truncated);
}

} // namespace game
