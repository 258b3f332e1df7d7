/*
 * Computes the wait before a retry from the failures counted since the last Reset.
 */
#include "platform/upload/Backoff.h"

#include <algorithm>
#include <cmath>

namespace platform::upload {

double Backoff::Next() {
    // Third failure by default: 3 × 2^2 = 12 s, jittered to between 9 and 15 s.
    const double nominal = settings_.first * std::ldexp(1.0, std::min(failures_, 40));
    ++failures_;
    const double jittered = nominal * (0.75 + 0.5 * random_.NextDouble());
    return std::min(jittered, settings_.ceiling);
}

} // namespace platform::upload
