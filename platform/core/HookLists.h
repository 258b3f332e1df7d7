#pragma once
// The components that run each per-frame hook (FixedUpdate, Update, LateUpdate): a list per hook of the
// enabled, started components on active objects whose class overrides it, kept in registration order,
// so a frame visits only what has work and an inactive object costs nothing.
//
// Members join when they may have become eligible (started, enabled, activated) and leave lazily: a pass
// skips whatever is no longer eligible, and the list drops it afterwards. A component that joins during
// a pass runs in it when it stands after the one running, as it would in one list of every component.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace platform {

class HookLists {
public:
    void Join(Component& c) {
        for (std::size_t h = 0; h < kHooks; ++h) {
            const auto bit = std::uint8_t(1u << h);
            if ((c.hookLists_ & bit) || !Eligible(c, bit)) continue;
            c.hookLists_ |= bit;
            List& list = lists_[h];
            auto at = std::upper_bound(
                list.members.begin(), list.members.end(), &c,
                [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
            const std::size_t index = std::size_t(at - list.members.begin());
            list.members.insert(at, &c);
            if (list.running && index <= list.cursor) ++list.cursor;
        }
    }
    // Something may have stopped being eligible; it leaves at the next compaction.
    void MarkStale() { stale_ = true; }

    template <class Visit> void Run(FrameHook hook, Visit&& visit) {
        const auto bit = std::uint8_t(1u << std::size_t(hook));
        List& list = lists_[std::size_t(hook)];
        list.running = true;
        for (list.cursor = 0; list.cursor < list.members.size(); ++list.cursor) {
            Component& c = *list.members[list.cursor];
            if (!Eligible(c, bit)) {
                stale_ = true;
                continue;
            }
            visit(c);
            // The base class's empty hook ran: the class does not override it.
            if (c.emptyHooks_ & bit) stale_ = true;
        }
        list.running = false;
        if (stale_) Compact();
    }

    // Drops members that are no longer eligible; runs before destroyed components are freed.
    void Compact() {
        bool running = false;
        for (std::size_t h = 0; h < kHooks; ++h) {
            List& list = lists_[h];
            if (list.running) {
                running = true;
                continue;
            }
            const auto bit = std::uint8_t(1u << h);
            std::erase_if(list.members, [bit](Component* c) {
                if (Eligible(*c, bit)) return false;
                c->hookLists_ &= std::uint8_t(~bit);
                return true;
            });
        }
        stale_ = running;
    }

    std::size_t size(FrameHook hook) const { return lists_[std::size_t(hook)].members.size(); }

private:
    static constexpr std::size_t kHooks = 3;
    struct List {
        std::vector<Component*> members;
        std::size_t cursor = 0;
        bool running = false;
    };
    static bool Eligible(const Component& c, std::uint8_t bit) {
        return !c.destroyed_ && c.started_ && c.enabled_ && !(c.emptyHooks_ & bit) &&
               c.gameObject().activeInHierarchy();
    }

    std::array<List, kHooks> lists_;
    bool stale_ = false;
};

} // namespace platform
