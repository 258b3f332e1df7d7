#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform::physics {

int BroadPhase::ChooseAxis(const std::vector<Aabb>& bounds) const {
    double sum[3] = {0, 0, 0}, squares[3] = {0, 0, 0};
    std::size_t counted = 0;
    for (const Aabb& b : bounds) {
        const Vec3 centre = (b.min + b.max) * 0.5f;
        if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z)) continue;
        for (int a = 0; a < 3; ++a) {
            sum[a] += centre[a];
            squares[a] += double(centre[a]) * centre[a];
        }
        ++counted;
    }
    if (counted < 2) return axis_;
    double spread[3];
    for (int a = 0; a < 3; ++a)
        spread[a] = squares[a] / double(counted) - (sum[a] / double(counted)) * (sum[a] / double(counted));
    const int widest = int(std::max_element(spread, spread + 3) - spread);
    return spread[widest] > 2 * spread[axis_] ? widest : axis_;
}

void BroadPhase::FindPairs(const std::vector<Aabb>& bounds, bool reset, std::vector<std::uint64_t>& pairs) {
    const std::size_t n = bounds.size();
    const int axis = ChooseAxis(bounds);
    if (axis != axis_) {
        axis_ = axis;
        reset = true;
    }
    auto before = [&](std::uint32_t a, std::uint32_t b) {
        const float ma = bounds[a].min[axis], mb = bounds[b].min[axis];
        return ma < mb || (ma == mb && a < b);
    };
    if (reset || order_.size() != n) {
        order_.resize(n);
        std::iota(order_.begin(), order_.end(), 0u);
        std::sort(order_.begin(), order_.end(), before);
    } else {
        // Insertion sort is linear while shapes keep their order nearly; past a few shifts per shape a
        // full sort is cheaper.
        const std::size_t budget = 8 * n;
        std::size_t shifts = 0;
        for (std::size_t i = 1; i < n; ++i) {
            const std::uint32_t moving = order_[i];
            std::size_t j = i;
            for (; j > 0 && before(moving, order_[j - 1]); --j)
                order_[j] = order_[j - 1];
            order_[j] = moving;
            shifts += i - j;
            if (shifts > budget) {
                std::sort(order_.begin(), order_.end(), before);
                break;
            }
        }
    }

    pairs.clear();
    for (std::size_t a = 0; a < n; ++a) {
        const std::uint32_t i = order_[a];
        const Aabb& bi = bounds[i];
        for (std::size_t b = a + 1; b < n; ++b) {
            const std::uint32_t j = order_[b];
            const Aabb& bj = bounds[j];
            if (bj.min[axis] > bi.max[axis]) break;
            if (bj.min.x > bi.max.x || bi.min.x > bj.max.x || bj.min.y > bi.max.y || bi.min.y > bj.max.y ||
                bj.min.z > bi.max.z || bi.min.z > bj.max.z)
                continue;
            const auto [lo, hi] = std::minmax(i, j);
            pairs.push_back(std::uint64_t(lo) << 32 | hi);
        }
    }
    std::sort(pairs.begin(), pairs.end());
}

} // namespace platform::physics
