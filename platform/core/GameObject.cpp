/*
 * Builds a scene object around its transform and tells the current engine about a flipped active
 * flag or a new component after the object's own state has changed.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace platform {

GameObject::GameObject(std::string objectName, Scene& owner, bool isTemplate)
    : name(std::move(objectName)), scene_(&owner), isTemplate_(isTemplate) {
    // The transform is part of every object and has no hooks, so the frame loop never visits it.
    auto transform = std::make_unique<Transform>();
    transform->owner_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!dead_) Engine::Current().OnActiveChanged(*this);
}

GameObject* GameObject::parentObject() const {
    // A root object gives nullptr, which ends upward walks such as GetComponentInParent.
    return transform_->parent() ? &transform_->parent()->gameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (dead_) throw std::logic_error("AddComponent on destroyed object \"" + name + "\"");
    // The reference is taken before the move below leaves `component` null.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    Engine::Current().OnComponentAdded(c);
}

} // namespace platform
