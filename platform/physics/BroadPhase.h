#pragma once
// Sort and sweep along z, the direction the track runs: finds the pairs of bounds that overlap at a cost
// near-linear in the number of shapes. The order is kept between steps and re-sorted by insertion, which is
// linear while shapes move a little per step.
#include "platform/physics/Shapes.h"

#include <cstdint>
#include <vector>

namespace platform::physics {

class BroadPhase {
public:
    // Every pair (i < j, packed as i << 32 | j) whose bounds overlap, in ascending order. `reset` says
    // the shapes behind the indices have changed since the last call.
    void FindPairs(const std::vector<Aabb>& bounds, bool reset, std::vector<std::uint64_t>& pairs);

private:
    std::vector<std::uint32_t> order_; // shape indices by bounds.min.z
};

} // namespace platform::physics
