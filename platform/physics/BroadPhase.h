#pragma once
// Finds the pairs of bounds that overlap at a cost near-linear in the number of shapes, whether they lie
// in a line along the track, side by side across it, or spread over a square field. Shapes are swept
// along the axis of the widest spread (the primary axis) inside strips across the second widest, each
// strip a few typical shapes wide, so a shape meets only its neighbours in its own strip and the next
// one. Shapes much larger than typical (floors, track pieces) are kept apart and swept against the
// strips they cross. The order is kept between steps and re-sorted by insertion, which is linear while
// shapes move a little per step.
#include "platform/physics/Shapes.h"

#include <cstdint>
#include <vector>

namespace platform::physics {

class BroadPhase {
public:
    // Every pair (i < j, packed as i << 32 | j) whose bounds overlap (touching counts), in ascending
    // order; bounds holding a NaN meet nothing. `reset` says the shapes behind the indices have
    // changed since the last call.
    void FindPairs(const std::vector<Aabb>& bounds, bool reset, std::vector<std::uint64_t>& pairs);

    int axis() const { return axis_; }
    int stripAxis() const { return stripAxis_; }

private:
    // Each shape's class this step, and its strip when it is a typical one.
    enum class Kind : std::uint8_t { Typical, Large, HoldsNan };

    // The axes of the widest and second widest spread of the bounds' centres; the current ones are kept
    // unless another spreads clearly more, so the order is not rebuilt back and forth.
    void ChooseAxes(const std::vector<Aabb>& bounds, bool& changed);
    // The strip width: three times the extent that three shapes in four stay within, so a shape that
    // grows or turns a little stays typical.
    float ChooseStripWidth(const std::vector<Aabb>& bounds);
    // Classifies every shape; true when a shape changed class (the orders are then rebuilt).
    bool Classify(const std::vector<Aabb>& bounds);
    void Order(const std::vector<Aabb>& bounds, bool rebuild);
    void FindRuns();

    void TypicalPairs(const std::vector<Aabb>& bounds, std::vector<std::uint64_t>& pairs) const;
    void LargePairs(const std::vector<Aabb>& bounds, std::vector<std::uint64_t>& pairs) const;
    void SortPairs(std::size_t shapes, std::vector<std::uint64_t>& pairs);

    int axis_ = 2, stripAxis_ = 0;
    float width_ = 0;
    std::vector<Kind> kind_;
    std::vector<std::int64_t> strip_;
    std::vector<std::uint32_t> typical_; // by (strip, minimum along the axis, index)
    std::vector<std::uint32_t> large_;   // by (minimum along the axis, index)
    std::vector<std::size_t> runStart_;  // where each strip's run starts in typical_, and the end
    std::vector<float> extents_;         // scratch for the strip width
    std::vector<std::uint64_t> sorted_;  // scratch for sorting the pairs
};

} // namespace platform::physics
