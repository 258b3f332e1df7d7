/*
 * Keeps a list of finger handlers that may change while it is being delivered. Add returns a
 * move-only style subscription holding a weak link and an id; resetting it marks the entry
 * removed. While a Dispatch runs, additions wait in a second list and removals are only marked,
 * and Compact settles both once the outermost delivery ends.
 */
#include "platform/input/FingerHandlers.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace platform {

FingerSubscription::FingerSubscription(FingerSubscription&& other) noexcept
    : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}

FingerSubscription& FingerSubscription::operator=(FingerSubscription&& other) noexcept {
    if (this != &other) {
        Reset();
        list_ = std::move(other.list_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void FingerSubscription::Reset() {
    // The link is weak, so a subscription may outlive the list; then there is nothing to remove.
    if (auto list = list_.lock()) list->Remove(id_);
    list_.reset();
    id_ = 0;
}

bool FingerSubscription::active() const {
    auto list = list_.lock();
    return list && list->Contains(id_);
}

FingerSubscription FingerHandlers::Add(FingerEvent::Kind kind, const Component& owner,
                                       FingerHandler handler) {
    // Appending to entries_ during delivery could reallocate it under the running loop, so a
    // handler added then gets its first event from a later dispatch.
    const std::uint64_t id = nextId_++;
    (delivering_ ? added_ : entries_).push_back({id, kind, &owner, owner.lifeToken(), std::move(handler)});
    return FingerSubscription(weak_from_this(), id);
}

void FingerHandlers::Remove(std::uint64_t id) {
    for (auto* list : {&entries_, &added_})
        for (Entry& e : *list)
            if (e.id == id) e.removed = true;
    if (!delivering_) Compact();
}

bool FingerHandlers::Contains(std::uint64_t id) const {
    for (auto* list : {&entries_, &added_})
        for (const Entry& e : *list)
            if (e.id == id && !e.removed) return true;
    return false;
}

void FingerHandlers::Dispatch(Engine& engine, FingerEvent::Kind kind, const Finger& finger) {
    const char* name = kind == FingerEvent::Kind::Down ? "OnFingerDown" : "OnFingerUp";
    // A counter rather than a flag, because a handler may cause another Dispatch; the inner one
    // must not compact the list the outer one is still walking.
    ++delivering_;
    // Entries are not moved while delivering: new ones wait in added_, removed ones are only marked.
    for (Entry& e : entries_) {
        if (e.removed || e.kind != kind) continue;
        // Checked before the owner pointer is used, since it dangles once the owner is destroyed.
        if (!e.ownerLife->target) {
            e.removed = true;
            continue;
        }
        engine.Guard(e.owner, name, [&] { e.handler(finger); });
    }
    --delivering_;
    if (!delivering_) Compact();
}

// Must run only when nothing is being delivered, as it moves entries. A handler both added and
// removed during one delivery is dropped here without ever being called.
void FingerHandlers::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    for (Entry& e : added_)
        if (!e.removed) entries_.push_back(std::move(e));
    added_.clear();
}

} // namespace platform
