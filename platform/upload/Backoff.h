#pragma once
// Exponential back-off with jitter for retries: the n-th delay in a row is about 3 s × 2^(n-1), taken at
// random between three quarters and five quarters of that, and never more than the ceiling (30 min), so
// many phones that lost the collector at once do not come back at the same moment.
#include <cstdint>

#include "platform/core/Random.h"

namespace platform::upload {

struct BackoffSettings {
    double first = 3;      // seconds
    double ceiling = 1800; // seconds
};

class Backoff {
public:
    Backoff(BackoffSettings settings, std::uint64_t seed) : settings_(settings), random_(seed) {}
    // The delay before the next try after one more failure in a row.
    double Next();
    void Reset() { failures_ = 0; }
    int failures() const { return failures_; }

private:
    BackoffSettings settings_;
    RandomGenerator random_;
    int failures_ = 0;
};

} // namespace platform::upload
