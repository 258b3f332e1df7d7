#pragma once
// Subscriptions to finger events. A component subscribes in OnEnable and keeps the returned token; the
// token drops the subscription when reset or destroyed (so OnDisable resets it, and a destroyed component
// can never be called). Handlers may subscribe and unsubscribe while an event is being delivered: a new
// subscription hears only later events, a dropped one is not called again.
#include "platform/input/Finger.h"
#include "platform/input/FingerSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Component;
class Engine;
struct LifeToken;
class FingerHandlers;

using FingerHandler = std::function<void(const Finger&)>;

class [[nodiscard]] FingerSubscription {
public:
    FingerSubscription() = default;
    // A copied component starts unsubscribed; it subscribes itself when it is enabled.
    FingerSubscription(const FingerSubscription&) {}
    FingerSubscription(FingerSubscription&& other) noexcept;
    FingerSubscription& operator=(FingerSubscription&& other) noexcept;
    FingerSubscription& operator=(const FingerSubscription&) = delete;
    ~FingerSubscription() { Reset(); }

    void Reset();
    bool active() const;

private:
    friend class FingerHandlers;
    FingerSubscription(std::weak_ptr<FingerHandlers> list, std::uint64_t id)
        : list_(std::move(list)), id_(id) {}
    std::weak_ptr<FingerHandlers> list_;
    std::uint64_t id_ = 0;
};

class FingerHandlers : public std::enable_shared_from_this<FingerHandlers> {
public:
    FingerSubscription Add(FingerEvent::Kind kind, const Component& owner, FingerHandler handler);
    void Remove(std::uint64_t id);
    bool Contains(std::uint64_t id) const;
    // Calls every handler of `kind` through the engine's guard, in subscription order.
    void Dispatch(Engine& engine, FingerEvent::Kind kind, const Finger& finger);

private:
    struct Entry {
        std::uint64_t id;
        FingerEvent::Kind kind;
        const Component* owner;
        std::shared_ptr<LifeToken> ownerLife;
        FingerHandler handler;
        bool removed = false;
    };
    void Compact();

    std::vector<Entry> entries_;
    std::vector<Entry> added_; // subscribed while delivering; joins entries_ afterwards
    std::uint64_t nextId_ = 1;
    int delivering_ = 0;
};

} // namespace platform
