#pragma once
// The names of the endless mode's number tiers, the one source for the ball faces, the wall labels, the
// best score and the telemetry.
#include <cstdint>

namespace game {

inline constexpr std::int32_t kNamedTiers = 4;

// The text after a number of tier `tier`: "", "A", "B", "C"; "" for any other tier.
constexpr const char* TierSuffix(std::int32_t tier) {
    constexpr const char* kSuffixes[kNamedTiers] = {"", "A", "B", "C"};
    return tier > 0 && tier < kNamedTiers ? kSuffixes[tier] : "";
}

} // namespace game
