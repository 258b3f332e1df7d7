#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform::physics {

namespace {

// x - x is 0 for every finite x and NaN for infinities and NaN.
bool Finite(const Aabb& b) {
    const Vec3 zero = (b.min - b.min) + (b.max - b.max);
    return zero.x == 0 && zero.y == 0 && zero.z == 0;
}

// A NaN compares false both ways, so bounds holding one overlap nothing.
bool Comparable(const Aabb& b) {
    return b.min == b.min && b.max == b.max;
}

bool Overlapping(const Aabb& a, const Aabb& b) {
    return !(b.min.x > a.max.x || a.min.x > b.max.x || b.min.y > a.max.y || a.min.y > b.max.y ||
             b.min.z > a.max.z || a.min.z > b.max.z);
}

void AddPair(std::uint32_t i, std::uint32_t j, std::vector<std::uint64_t>& pairs) {
    const auto [lo, hi] = std::minmax(i, j);
    pairs.push_back(std::uint64_t(lo) << 32 | hi);
}

// Keeps `order` sorted by `before`: insertion sort is linear while the order holds nearly; past a few
// shifts per entry a full sort is cheaper.
template <class Before> void Resort(std::vector<std::uint32_t>& order, Before before) {
    const std::size_t budget = 8 * order.size();
    std::size_t shifts = 0;
    for (std::size_t i = 1; i < order.size(); ++i) {
        const std::uint32_t moving = order[i];
        std::size_t j = i;
        for (; j > 0 && before(moving, order[j - 1]); --j)
            order[j] = order[j - 1];
        order[j] = moving;
        shifts += i - j;
        if (shifts > budget) {
            std::sort(order.begin(), order.end(), before);
            return;
        }
    }
}

} // namespace

// Pairs come out in strip order, far from the order of their indices when a field is swept across its
// rows; a radix sort over the packed indices stays linear where a comparison sort would not.
void BroadPhase::SortPairs(std::size_t shapes, std::vector<std::uint64_t>& pairs) {
    constexpr std::size_t kSmall = 256;
    if (std::is_sorted(pairs.begin(), pairs.end())) return;
    if (pairs.size() < kSmall) {
        // A comparison of our own: the standard library's ready-made sort of integers calls its
        // comparison out of line in the wasm build.
        std::sort(pairs.begin(), pairs.end(), [](std::uint64_t a, std::uint64_t b) { return a < b; });
        return;
    }
    int bits = 1;
    while ((std::uint64_t(1) << bits) < shapes)
        ++bits;
    const std::uint64_t low = (std::uint64_t(1) << bits) - 1;
    for (std::uint64_t& p : pairs)
        p = (p >> 32) << bits | (p & low);
    sorted_.resize(pairs.size());
    for (int shift = 0; shift < 2 * bits; shift += 8) {
        std::size_t count[257] = {};
        for (const std::uint64_t p : pairs)
            ++count[((p >> shift) & 0xff) + 1];
        for (int d = 0; d < 256; ++d)
            count[d + 1] += count[d];
        for (const std::uint64_t p : pairs)
            sorted_[count[(p >> shift) & 0xff]++] = p;
        pairs.swap(sorted_);
    }
    for (std::uint64_t& p : pairs)
        p = (p >> bits) << 32 | (p & low);
}

void BroadPhase::ChooseAxes(const std::vector<Aabb>& bounds, bool& changed) {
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
    if (counted < 2) return;
    double spread[3];
    for (int a = 0; a < 3; ++a)
        spread[a] = squares[a] / double(counted) - (sum[a] / double(counted)) * (sum[a] / double(counted));
    const int widest = int(std::max_element(spread, spread + 3) - spread);
    const int axis = spread[widest] > 2 * spread[axis_] ? widest : axis_;
    // The strip axis is the wider of the other two, kept likewise.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const int wider = spread[v] > spread[u] ? v : u;
    const bool keepStrips = stripAxis_ != axis && !(spread[wider] > 2 * spread[stripAxis_]);
    const int strips = keepStrips ? stripAxis_ : wider;
    if (axis != axis_ || strips != stripAxis_) changed = true;
    axis_ = axis;
    stripAxis_ = strips;
}

float BroadPhase::ChooseStripWidth(const std::vector<Aabb>& bounds) {
    extents_.clear();
    for (const Aabb& b : bounds)
        if (Finite(b))
            extents_.push_back(std::max(b.max[axis_] - b.min[axis_], b.max[stripAxis_] - b.min[stripAxis_]));
    if (extents_.empty()) return 1;
    const auto quarter = extents_.begin() + std::ptrdiff_t(extents_.size() * 3 / 4);
    std::nth_element(extents_.begin(), quarter, extents_.end());
    const float width = 3 * *quarter;
    return width > 0 && std::isfinite(width) ? width : 1;
}

bool BroadPhase::Classify(const std::vector<Aabb>& bounds) {
    const std::size_t n = bounds.size();
    bool changed = kind_.size() != n;
    kind_.resize(n);
    strip_.resize(n);
    // A typical shape spans at most half a strip either way, so it reaches into the next strip at most
    // and meets typical shapes no further than one strip width back along the axis.
    const float half = width_ / 2;
    constexpr float kStripLimit = 1.0e15f; // far beyond any world, and within the strip numbers' range

    for (std::size_t i = 0; i < n; ++i) {
        const Aabb& b = bounds[i];
        Kind kind = Kind::HoldsNan;
        if (Comparable(b)) {
            const bool typical =
                b.max[axis_] - b.min[axis_] <= half && b.max[stripAxis_] - b.min[stripAxis_] <= half;
            kind = typical ? Kind::Typical : Kind::Large;
            strip_[i] =
                std::int64_t(std::clamp(std::floor(b.min[stripAxis_] / width_), -kStripLimit, kStripLimit));
        }
        changed |= kind != kind_[i];
        kind_[i] = kind;
    }
    return changed;
}

void BroadPhase::Order(const std::vector<Aabb>& bounds, bool rebuild) {
    const int axis = axis_;
    auto byStrip = [&](std::uint32_t a, std::uint32_t b) {
        if (strip_[a] != strip_[b]) return strip_[a] < strip_[b];
        const float ma = bounds[a].min[axis], mb = bounds[b].min[axis];
        return ma < mb || (ma == mb && a < b);
    };
    auto alongAxis = [&](std::uint32_t a, std::uint32_t b) {
        const float ma = bounds[a].min[axis], mb = bounds[b].min[axis];
        return ma < mb || (ma == mb && a < b);
    };
    if (rebuild) {
        typical_.clear();
        large_.clear();
        for (std::uint32_t i = 0; i < kind_.size(); ++i) {
            if (kind_[i] == Kind::Typical) typical_.push_back(i);
            if (kind_[i] == Kind::Large) large_.push_back(i);
        }
        std::sort(typical_.begin(), typical_.end(), byStrip);
        std::sort(large_.begin(), large_.end(), alongAxis);
    } else {
        Resort(typical_, byStrip);
        Resort(large_, alongAxis);
    }
}

void BroadPhase::FindRuns() {
    runStart_.clear();
    for (std::size_t k = 0; k < typical_.size(); ++k)
        if (k == 0 || strip_[typical_[k]] != strip_[typical_[k - 1]]) runStart_.push_back(k);
    runStart_.push_back(typical_.size());
}

void BroadPhase::FindPairs(const std::vector<Aabb>& bounds, bool reset, std::vector<std::uint64_t>& pairs) {
    ChooseAxes(bounds, reset);
    if (reset || width_ == 0) width_ = ChooseStripWidth(bounds);
    const bool rebuild = Classify(bounds) || reset;
    Order(bounds, rebuild);
    FindRuns();
    pairs.clear();
    TypicalPairs(bounds, pairs);
    LargePairs(bounds, pairs);
    SortPairs(bounds.size(), pairs);
}

// Within each strip a sweep along the axis; across a strip and the next one, a sweep of the next strip's
// window that starts one strip width back and moves forward with the shape.
void BroadPhase::TypicalPairs(const std::vector<Aabb>& bounds, std::vector<std::uint64_t>& pairs) const {
    const int axis = axis_;
    for (std::size_t run = 0; run + 1 < runStart_.size(); ++run) {
        const std::size_t begin = runStart_[run], end = runStart_[run + 1];
        const bool nextAdjacent =
            run + 2 < runStart_.size() && strip_[typical_[runStart_[run + 1]]] == strip_[typical_[begin]] + 1;
        const std::size_t nextEnd = nextAdjacent ? runStart_[run + 2] : end;
        std::size_t window = end;
        for (std::size_t a = begin; a < end; ++a) {
            const std::uint32_t i = typical_[a];
            const Aabb& bi = bounds[i];
            for (std::size_t b = a + 1; b < end; ++b) {
                const std::uint32_t j = typical_[b];
                if (bounds[j].min[axis] > bi.max[axis]) break;
                if (Overlapping(bi, bounds[j])) AddPair(i, j, pairs);
            }
            if (!nextAdjacent) continue;
            while (window < nextEnd && bounds[typical_[window]].min[axis] < bi.min[axis] - width_)
                ++window;
            for (std::size_t b = window; b < nextEnd; ++b) {
                const std::uint32_t j = typical_[b];
                if (bounds[j].min[axis] > bi.max[axis]) break;
                if (Overlapping(bi, bounds[j])) AddPair(i, j, pairs);
            }
        }
    }
}

// Large shapes among themselves by a plain sweep; against typical ones strip by strip over the strips
// that they cross, from one strip width back along the axis.
void BroadPhase::LargePairs(const std::vector<Aabb>& bounds, std::vector<std::uint64_t>& pairs) const {
    const int axis = axis_;
    for (std::size_t a = 0; a < large_.size(); ++a) {
        const std::uint32_t i = large_[a];
        const Aabb& bi = bounds[i];
        for (std::size_t b = a + 1; b < large_.size(); ++b) {
            const std::uint32_t j = large_[b];
            if (bounds[j].min[axis] > bi.max[axis]) break;
            if (Overlapping(bi, bounds[j])) AddPair(i, j, pairs);
        }
        // A strip of slack each way covers the rounding of the strips' own numbers.
        const double firstStrip = double(std::floor(bi.min[stripAxis_] / width_)) - 2;
        const double lastStrip = double(std::floor(bi.max[stripAxis_] / width_)) + 1;
        const std::size_t runs = runStart_.size() - 1;
        auto stripOfRun = [&](std::size_t run) { return double(strip_[typical_[runStart_[run]]]); };
        std::size_t lo = 0, hi = runs;
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (stripOfRun(mid) < firstStrip)
                lo = mid + 1;
            else
                hi = mid;
        }
        const float from = bi.min[axis] - width_;
        for (std::size_t run = lo; run < runs && stripOfRun(run) <= lastStrip; ++run) {
            const auto begin = typical_.begin() + std::ptrdiff_t(runStart_[run]);
            const auto end = typical_.begin() + std::ptrdiff_t(runStart_[run + 1]);
            auto it =
                std::partition_point(begin, end, [&](std::uint32_t j) { return bounds[j].min[axis] < from; });
            for (; it != end; ++it) {
                const std::uint32_t j = *it;
                if (bounds[j].min[axis] > bi.max[axis]) break;
                if (Overlapping(bi, bounds[j])) AddPair(i, j, pairs);
            }
        }
    }
}

} // namespace platform::physics
