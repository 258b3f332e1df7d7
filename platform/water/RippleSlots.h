#pragma once
// A fixed number of ripple slots: rings of waves spreading from where something fell into the water.
// A new ripple takes a free or expired slot, else the oldest one's; nothing is allocated after
// construction, so splashes cost the same on the hundredth frame as on the first.
#include "platform/core/Math.h"

#include <array>

namespace platform::water {

struct Ripple {
    Vec2 centre{0, 0}; // world x, z
    double startTime = 0;
    float strength = 0; // 0 … 1; 0 is an empty slot
};

class RippleSlots {
public:
    static constexpr int kCapacity = 8;

    // Seconds a ripple lives, from its start to fading out.
    explicit RippleSlots(float lifetime = 3) : lifetime_(lifetime) {}

    float lifetime() const { return lifetime_; }
    void SetLifetime(float seconds) { lifetime_ = seconds; }

    // Starts a ripple at `now`; returns its slot.
    int Add(Vec2 centre, float strength, double now);
    // Empties every slot.
    void Clear() { slots_.fill({}); }

    // A slot whose ripple has started and not yet faded at `now`.
    bool IsLive(int slot, double now) const;
    int LiveCount(double now) const;
    const Ripple& slot(int index) const { return slots_.at(index); }

private:
    std::array<Ripple, kCapacity> slots_{};
    float lifetime_;
};

} // namespace platform::water
