#pragma once
// Something that floats on a water surface (a buoy, a barrel): it rides the waves' height, leans with
// their slope and drifts slowly round the place where it was put, turning as it goes.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::water {

class WaterSurface;

class FloatingObject final : public Behaviour<FloatingObject> {
public:
    Ref<WaterSurface> water;
    float draft = 0.2f;     // metres of it under the surface: its origin sits this far below it
    float bob = 1;          // share of the wave height it follows
    float lean = 1;         // share of the wave slope it leans with
    float driftRadius = 0;  // metres of the circle it drifts on around where it was put
    float driftPeriod = 30; // seconds per round of that circle
    float driftPhase = 0;   // degrees along the circle at time 0
    float spin = 0;         // degrees per second about the up axis
    // When > 0: once it is more than a quarter of this many metres behind the place the water follows
    // (its middle less `ahead`, along z), it moves this far ahead, so a water that follows the ball keeps
    // a steady scatter of floating things in front of the camera, from a quarter of a repeat behind the
    // ball to three quarters ahead.
    float repeat = 0;

    void Start() override;
    void Update() override;

private:
    Vec2 anchor_{0, 0}; // where it was put, world x, z
    Quat rest_ = IdentityQuat();
};

} // namespace platform::water
