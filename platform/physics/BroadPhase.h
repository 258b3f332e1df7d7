#pragma once
// Sort and sweep along the axis (x, y or z) over which the shapes spread the most: finds the pairs of
// bounds that overlap at a cost near-linear in the number of shapes, whether they lie along the track or
// side by side across it. The order is kept between steps and re-sorted by insertion, which is linear
// while shapes move a little per step.
#include "platform/physics/Shapes.h"

#include <cstdint>
#include <vector>

namespace platform::physics {

class BroadPhase {
public:
    // Every pair (i < j, packed as i << 32 | j) whose bounds overlap, in ascending order. `reset` says
    // the shapes behind the indices have changed since the last call.
    void FindPairs(const std::vector<Aabb>& bounds, bool reset, std::vector<std::uint64_t>& pairs);

    int axis() const { return axis_; }

private:
    // The axis of the largest spread of the bounds' centres; the current one is kept unless another
    // spreads clearly more, so the order is not rebuilt back and forth.
    int ChooseAxis(const std::vector<Aabb>& bounds) const;

    std::vector<std::uint32_t> order_; // shape indices by their bounds' minimum along the axis
    int axis_ = 2;
};

} // namespace platform::physics
