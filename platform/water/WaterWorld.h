#pragma once
// The water of the engine, kept across scene loads: the ripple slots, the enabled water surfaces (the
// first is the one drawn) and the things standing in the water, whose outlines the water draws as a
// shallow, foaming shore. A splash made just before a scene reload still spreads in the next scene.
#include "platform/core/Engine.h"
#include "platform/water/RippleSlots.h"

#include <vector>

namespace platform::water {

class WaterSurface;
class WaterShore;

class WaterWorld final : public EngineSystem {
public:
    explicit WaterWorld(Engine&) {}

    RippleSlots ripples;

    const WaterSurface* surface() const { return surfaces_.empty() ? nullptr : surfaces_.front(); }
    const std::vector<const WaterShore*>& shores() const { return shores_; }

    // Called by the components as they are enabled and disabled.
    void Add(const WaterSurface& surface);
    void Remove(const WaterSurface& surface);
    void Add(const WaterShore& shore);
    void Remove(const WaterShore& shore);

private:
    std::vector<const WaterSurface*> surfaces_;
    std::vector<const WaterShore*> shores_;
};

// Starts a ripple (and its splash) at `point` on the water, at the game time; strength 0 … 1. Without
// an enabled water surface there is nothing to splash into, and nothing happens.
void Splash(Vec3 point, float strength);

} // namespace platform::water
