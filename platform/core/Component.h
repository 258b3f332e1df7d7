#pragma once
// Components: behaviour attached to a game object, with optional lifecycle hooks called by the engine.
#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Sequence;
class Engine;
class HookLists;
class Scheduler;

// The hooks that run every frame or fixed step.
enum class FrameHook : std::uint8_t { FixedUpdate, Update, LateUpdate };
// The trigger and collision messages.
enum class MessageHook : std::uint8_t {
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionStay,
    CollisionExit
};

class Component : public Object {
public:
    Component() = default;
    // Copies carry the component's settings, never its owner or lifecycle state.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks; see the engine's frame loop for when each runs. The empty per-frame hooks tell the
    // engine that a class has no such work, so it stops visiting them: an override never calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { NoWorkIn(FrameHook::FixedUpdate); }
    virtual void Update() { NoWorkIn(FrameHook::Update); }
    virtual void LateUpdate() { NoWorkIn(FrameHook::LateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The empty message hooks likewise tell physics that the class does not listen.
    virtual void OnTriggerEnter(Collider&) { NoListener(MessageHook::TriggerEnter); }
    virtual void OnTriggerStay(Collider&) { NoListener(MessageHook::TriggerStay); }
    virtual void OnTriggerExit(Collider&) { NoListener(MessageHook::TriggerExit); }
    virtual void OnCollisionEnter(const Collision&) { NoListener(MessageHook::CollisionEnter); }
    virtual void OnCollisionStay(const Collision&) { NoListener(MessageHook::CollisionStay); }
    virtual void OnCollisionExit(const Collision&) { NoListener(MessageHook::CollisionExit); }
    // False once the message hook has been found empty.
    bool MayListen(MessageHook hook) const { return !(emptyMessages_ & (1u << std::size_t(hook))); }

    virtual std::unique_ptr<Component> Clone() const = 0;

    // Look-ups on the owning object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    bool CompareTag(std::string_view tag) const;

    // Delayed calls by name, on scaled time; they run whether or not this component is enabled and die
    // with it.
    void Invoke(const std::string& name, double seconds, std::function<void()> action);
    void InvokeRepeating(const std::string& name, double first, double period, std::function<void()> action);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Sequences owned by this component; they stop when its object is deactivated or destroyed.
    void StartSequence(Sequence sequence);
    void StopAllSequences();

private:
    friend class Engine;
    friend class GameObject;
    friend class HookLists;
    friend class Scheduler;
    void NoWorkIn(FrameHook hook) { emptyHooks_ |= std::uint8_t(1u << std::size_t(hook)); }
    void NoListener(MessageHook hook) { emptyMessages_ |= std::uint8_t(1u << std::size_t(hook)); }

    GameObject* owner_ = nullptr;
    std::uint64_t serial_ = 0;       // registration order, the order hooks run in
    std::uint8_t hookLists_ = 0;     // bit per FrameHook: in that hook's list
    std::uint8_t emptyHooks_ = 0;    // bit per FrameHook: the class does not override it
    std::uint8_t emptyMessages_ = 0; // bit per MessageHook: likewise
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool registered_ = false;
};

// Base of every concrete component: supplies the copy used by Instantiate. `Base` is a component class
// that several concrete components share (itself derived from Component, with no Clone of its own).
template <class Derived, class Base = Component> class Behaviour : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace platform
