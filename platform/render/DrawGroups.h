#pragma once
// Puts the draws of one pass into as few groups of one key (a program with its uniforms) as it can, in an
// order that leaves every pixel as the pass's own order draws it: two draws whose boxes on the screen
// overlap keep their order, and draws that share no pixel may change places. Storage is kept from pass to
// pass, so a steady frame groups without allocating.
#include "platform/core/Math.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <vector>

namespace platform::render {

// A box in normalised device coordinates holding every pixel a draw can touch.
struct ScreenBox {
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f}; // empty

    static ScreenBox Everywhere() { return {{-1e30f, -1e30f}, {1e30f, 1e30f}}; }
    void Add(Vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const ScreenBox& b) {
        min = glm::min(min, b.min);
        max = glm::max(max, b.max);
    }
    // Boxes that touch count as overlapping, and a margin covers the GL's rounding of a vertex to its
    // pixel grid at any size of viewport.
    bool Overlaps(const ScreenBox& b) const {
        constexpr float kMargin = 1e-3f;
        return min.x <= b.max.x + kMargin && b.min.x <= max.x + kMargin && min.y <= b.max.y + kMargin &&
               b.min.y <= max.y + kMargin;
    }
};

// Widens `box` by `point` as `transform` puts it on the screen; a point at or behind the eye makes the
// box the whole screen.
void AddProjected(ScreenBox& box, const glm::mat4& transform, Vec3 point);

class DrawGroups {
public:
    struct Group {
        int key;
        std::uint32_t first, count; // of order()
    };

    void Clear();
    // The pass's next draw.
    void Add(int key, const ScreenBox& box);
    // Works out groups() and order(); the draws are numbered from 0 as they were added.
    void Finish();
    const std::vector<Group>& groups() const { return groups_; }
    const std::vector<std::uint32_t>& order() const { return order_; }

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);
    struct Draw {
        ScreenBox box;
        std::uint32_t next; // the next draw of its group
    };
    struct Building {
        int key;
        ScreenBox box; // around all its draws
        std::uint32_t head, tail, count;
    };

    // The last group with a draw that overlaps `box`, or kNone.
    std::uint32_t LastOverlapping(const ScreenBox& box) const;
    // Whether a draw of `a` overlaps one of `b`.
    bool Overlap(const Building& a, const Building& b) const;
    void MergeForward();

    std::vector<Draw> draws_;
    std::vector<Building> building_;
    std::vector<Group> groups_;
    std::vector<std::uint32_t> order_;
};

} // namespace platform::render
