#include "platform/render/DrawGroups.h"

namespace platform::render {

void AddProjected(ScreenBox& box, const glm::mat4& transform, Vec3 point) {
    const Vec4 clip = transform * Vec4(point, 1);
    if (clip.w <= 1e-6f)
        box = ScreenBox::Everywhere();
    else
        box.Add(Vec2(clip) / clip.w);
}

void DrawGroups::Clear() {
    draws_.clear();
    building_.clear();
    groups_.clear();
    order_.clear();
}

// A group of more draws than this is taken as its box alone: what overlaps the box may come out in more
// draws, but looking for overlaps stays linear in a pass's draws.
constexpr std::uint32_t kLookedThrough = 64;

std::uint32_t DrawGroups::LastOverlapping(const ScreenBox& box) const {
    for (std::uint32_t g = std::uint32_t(building_.size()); g-- > 0;) {
        if (!building_[g].box.Overlaps(box)) continue;
        if (building_[g].count > kLookedThrough) return g;
        for (std::uint32_t d = building_[g].head; d != kNone; d = draws_[d].next)
            if (draws_[d].box.Overlaps(box)) return g;
    }
    return kNone;
}

// A draw goes at the end of the first group of its key that comes at or after the last group it
// overlaps (after it, where that group's key is another), or else into a new group at the end: every
// draw it overlaps is then drawn before it, and every draw after it in the pass that it overlaps after it.
void DrawGroups::Add(int key, const ScreenBox& box) {
    const std::uint32_t index = std::uint32_t(draws_.size());
    draws_.push_back({box, kNone});
    const std::uint32_t last = LastOverlapping(box);
    std::uint32_t g = last == kNone ? 0 : last;
    if (last != kNone && building_[last].key != key) ++g;
    while (g < building_.size() && building_[g].key != key)
        ++g;
    if (g == building_.size()) {
        building_.push_back({key, box, index, index, 1});
        return;
    }
    Building& group = building_[g];
    draws_[group.tail].next = index;
    group.tail = index;
    group.box.Add(box);
    ++group.count;
}

bool DrawGroups::Overlap(const Building& a, const Building& b) const {
    if (!a.box.Overlaps(b.box)) return false;
    if (a.count > kLookedThrough || b.count > kLookedThrough) return true;
    for (std::uint32_t d = a.head; d != kNone; d = draws_[d].next)
        for (std::uint32_t e = b.head; e != kNone; e = draws_[e].next)
            if (draws_[d].box.Overlaps(draws_[e].box)) return true;
    return false;
}

// Draws that come first join the earliest group they can, which leaves a group of the same key later on
// (a corner's text before the panels, then the panels' texts): such a group moves into the next one of
// its key where nothing drawn between overlaps it, taking its place among that group's draws by order.
void DrawGroups::MergeForward() {
    for (std::size_t g = 0; g < building_.size(); ++g) {
        Building& from = building_[g];
        if (from.count == 0) continue;
        std::size_t h = g + 1;
        while (h < building_.size() && (building_[h].key != from.key || building_[h].count == 0))
            ++h;
        if (h == building_.size()) continue;
        bool free = true;
        for (std::size_t m = g + 1; m < h && free; ++m)
            free = !Overlap(from, building_[m]);
        if (!free) continue;
        Building& to = building_[h];
        std::uint32_t a = from.head, b = to.head, head = kNone, tail = kNone;
        while (a != kNone || b != kNone) {
            std::uint32_t& take = b == kNone || (a != kNone && a < b) ? a : b;
            const std::uint32_t d = take;
            take = draws_[d].next;
            (tail == kNone ? head : draws_[tail].next) = d;
            tail = d;
        }
        draws_[tail].next = kNone;
        to.head = head;
        to.tail = tail;
        to.count += from.count;
        to.box.Add(from.box);
        from.count = 0;
    }
}

void DrawGroups::Finish() {
    MergeForward();
    groups_.clear();
    order_.clear();
    for (const Building& b : building_) {
        if (b.count == 0) continue;
        groups_.push_back({b.key, std::uint32_t(order_.size()), b.count});
        for (std::uint32_t d = b.head; d != kNone; d = draws_[d].next)
            order_.push_back(d);
    }
}

} // namespace platform::render
