#include "platform/core/DrawnPoses.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kLagFadeSeconds = 0.1f;
constexpr float kLagGone = 1e-4f;
constexpr float kTeleportDistance = 1; // a move from one frame to the next longer than this is a teleport
} // namespace

DrawnPoses::Entry& DrawnPoses::Add(Transform& t, Kind kind) {
    if (auto it = index_.find(&t); it != index_.end()) {
        Entry& e = entries_[it->second];
        if (e.transform.get() == &t && e.kind == kind) return e;
        Remove(&t); // a stale entry of a transform that went without leaving, or of another kind
    }
    index_[&t] = entries_.size();
    Entry& e = entries_.emplace_back();
    e.key = &t;
    e.transform = Ref<Transform>(t);
    e.kind = kind;
    return e;
}

void DrawnPoses::Remove(const Transform* key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return;
    const std::size_t slot = it->second;
    index_.erase(it);
    if (slot + 1 != entries_.size()) {
        entries_[slot] = std::move(entries_.back());
        index_[entries_[slot].key] = slot;
    }
    entries_.pop_back();
}

void DrawnPoses::Track(Transform& body) {
    Add(body, Kind::Body);
}

void DrawnPoses::Untrack(const Transform& body) {
    Remove(&body);
}

void DrawnPoses::Follow(Transform& follower, Transform& leader, Vec3 axes) {
    Entry& e = Add(follower, Kind::Follower);
    if (e.leader.get() != &leader) e.leader = Ref<Transform>(leader);
    e.leaderAt = leader.position();
    e.axes = axes;
}

void DrawnPoses::Unfollow(const Transform& follower) {
    Remove(&follower);
}

void DrawnPoses::AddPlacer(DrawnPlacer& placer) {
    if (std::find(placers_.begin(), placers_.end(), &placer) == placers_.end()) placers_.push_back(&placer);
}

void DrawnPoses::RemovePlacer(const DrawnPlacer& placer) {
    placers_.erase(std::remove(placers_.begin(), placers_.end(), &placer), placers_.end());
}

void DrawnPoses::Place(Transform& t, Vec3 position, Quat rotation) {
    Entry& e = Add(t, Kind::Placed);
    e.raw = t.position();
    e.drawn = position;
    e.turn = rotation * glm::inverse(t.rotation());
    e.moved = true;
    Correct(e);
}

void DrawnPoses::BeginFixedStep() {
    if (!enabled_) return;
    for (Entry& e : entries_) {
        const Transform* t = e.transform.get();
        if (e.kind != Kind::Body || !t) continue;
        e.before = t->position();
        e.beforeRotation = t->rotation();
        e.hasBefore = true;
    }
}

void DrawnPoses::EndFixedStep() {
    if (!enabled_) return;
    for (Entry& e : entries_) {
        const Transform* t = e.transform.get();
        if (e.kind != Kind::Body || !t) continue;
        e.after = t->position();
        e.afterRotation = t->rotation();
        if (!e.hasBefore) { // tracked during the step
            e.before = e.after;
            e.beforeRotation = e.afterRotation;
            e.hasBefore = true;
        }
        e.stepped = true;
    }
    stepTime_ = engine_.time();
    anyStep_ = true;
}

float DrawnPoses::blend() const {
    if (!anyStep_ || engine_.fixedDeltaTime() <= 0) return 0;
    return float(std::clamp((engine_.time() - stepTime_) / engine_.fixedDeltaTime(), 0.0, 1.0));
}

// Between the two poses of the last step, unless the transform moved since it. A body that something
// else takes over with a short move (a tween from where the steps left it) was drawn up to a step behind:
// it is drawn this frame where the steps would have had it, and the gap to where it is fades over a few
// frames rather than being made up in one; a teleport lands at once.
void DrawnPoses::RefreshBody(Entry& e, float blend) {
    const Transform& t = *e.transform;
    const Vec3 was = e.raw;
    e.raw = t.position();
    const Quat rotation = t.rotation();
    if (e.stepped && e.raw == e.after && rotation == e.afterRotation) {
        e.drawn = glm::mix(e.before, e.after, blend);
        const Quat drawnRotation = glm::slerp(e.beforeRotation, e.afterRotation, blend);
        e.turn = drawnRotation * glm::inverse(rotation);
        e.moved = true;
        e.interpolated = true;
        return;
    }
    if (e.interpolated)
        e.lag = glm::mix(e.before, e.after, blend) - e.raw;
    else
        e.lag *= std::exp(-float(engine_.deltaTime()) / kLagFadeSeconds);
    e.interpolated = false;
    if (glm::distance(e.raw, was) > kTeleportDistance || glm::length(e.lag) < kLagGone) {
        e.lag = Vec3(0);
        return;
    }
    e.drawn = e.raw + e.lag;
    e.moved = true;
}

void DrawnPoses::RefreshFollower(Entry& e) {
    const Transform* leader = e.leader.get();
    if (!leader) return;
    const Vec3 shift = (Position(*leader) - e.leaderAt) * e.axes;
    if (shift == Vec3(0)) return;
    e.raw = e.transform->position();
    e.drawn = e.raw + shift;
    e.moved = true;
}

void DrawnPoses::Correct(Entry& e) {
    e.correction =
        glm::translate(glm::mat4(1), e.drawn) * glm::mat4_cast(e.turn) * glm::translate(glm::mat4(1), -e.raw);
}

// Placed transforms are gone with what placed them; their entries go with them.
void DrawnPoses::DropGone() {
    for (std::size_t i = entries_.size(); i-- > 0;)
        if (!entries_[i].transform) Remove(entries_[i].key);
}

void DrawnPoses::Refresh() {
    DropGone();
    const float k = blend();
    for (Entry& e : entries_)
        e.moved = false;
    // Bodies first: followers are drawn from them, and placers from both.
    for (Kind kind : {Kind::Body, Kind::Follower})
        for (Entry& e : entries_) {
            if (e.kind != kind || !e.transform) continue;
            e.turn = IdentityQuat();
            if (kind == Kind::Follower)
                RefreshFollower(e);
            else
                RefreshBody(e, k);
            if (e.moved) Correct(e);
        }
    for (DrawnPlacer* placer : placers_)
        placer->PlaceDrawn(*this);
}

const DrawnPoses::Entry* DrawnPoses::Find(const Transform& t) const {
    if (entries_.empty()) return nullptr;
    for (const Transform* p = &t; p; p = p->parent()) {
        const auto it = index_.find(p);
        if (it == index_.end()) continue;
        const Entry& e = entries_[it->second];
        if (e.transform.get() != p) continue; // gone
        return e.moved ? &e : nullptr;
    }
    return nullptr;
}

const glm::mat4* DrawnPoses::Correction(const Transform& t) const {
    const Entry* e = Find(t);
    return e ? &e->correction : nullptr;
}

Vec3 DrawnPoses::Position(const Transform& t) const {
    const Entry* e = Find(t);
    return e ? e->drawn + e->turn * (t.position() - e->raw) : t.position();
}

Quat DrawnPoses::Rotation(const Transform& t) const {
    const Entry* e = Find(t);
    return e ? e->turn * t.rotation() : t.rotation();
}

} // namespace platform
