#pragma once
// The droplets of a splash: a fixed number thrown up and out from a ripple's centre that fall back by
// gravity. Where each one is follows from the ripple and its age alone, so the splash is drawn from the
// ripple slots with no particle state of its own.
#include "platform/water/RippleSlots.h"

namespace platform::water {

inline constexpr int kDroplets = 14;

struct Droplet {
    Vec3 position;
    float size;  // metres across
    bool flying; // false once it is back in the water
};

// Droplet `index` (0 … kDroplets − 1) of `ripple` on water at rest height `level`, `age` seconds after
// the splash. A strength-1 splash throws droplets up to about 1.2 m.
Droplet SplashDroplet(const Ripple& ripple, float level, int index, float age);
// Seconds after the splash until its last droplet is back in the water.
float SplashSeconds(const Ripple& ripple);

} // namespace platform::water
