/*
 * Picks and tests slots by comparing start times with the caller's clock, so a ripple expires
 * without a call to free it.
 */
#include "platform/water/RippleSlots.h"

namespace platform::water {

int RippleSlots::Add(Vec2 centre, float strength, double now) {
    int chosen = 0;
    for (int i = 0; i < kCapacity; ++i) {
        if (!IsLive(i, now)) {
            chosen = i;
            break;
        }
        // Reached only while each slot so far is live, so the oldest is replaced only when all
        // are.
        if (slots_[i].startTime < slots_[chosen].startTime) chosen = i;
    }
    slots_[chosen] = {centre, now, Clamp01(strength)};
    return chosen;
}

bool RippleSlots::IsLive(int slot, double now) const {
    const Ripple& r = slots_.at(slot);
    const double age = now - r.startTime;
    return r.strength > 0 && age >= 0 && age < lifetime_;
}

int RippleSlots::LiveCount(double now) const {
    int live = 0;
    for (int i = 0; i < kCapacity; ++i)
        if (IsLive(i, now)) ++live;
    return live;
}

} // namespace platform::water
