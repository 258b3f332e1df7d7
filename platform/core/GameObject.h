/*
 * A named object owns its components, its transform among them, and answers typed lookups over
 * itself, its children or its parents. Lookups match with dynamic_cast, so asking for a base class
 * finds a derived component, and they pass over components marked destroyed that are still in the
 * list. New components go through Attach, which stores them before the engine hears of them. The
 * Component methods at the end forward to the owner, so they need owner_ to be set first.
 */
#pragma once
// Scene objects: a name, a tag, an active flag, a transform and components.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Scene;

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // A template lives outside the live hierarchy: it runs no hooks and no physics.
    bool isTemplate() const { return isTemplate_; }
    Scene& scene() const { return *scene_; }

    // Adds a component; on a live active object it wakes and enables at once (outside a build batch).
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move empties `component`; it stays valid when the vector grows, since
        // the vector holds pointers.
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Searches depth first: this object, then the subtree of one child after another. Without
    // includeInactive, an inactive object returns at once, so nothing below it is searched either.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        // A template passes even though it is not active in the hierarchy, so its components can
        // still be found.
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_->children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Starts at this object, so a match here wins over one higher up; active flags are not looked
    // at.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parentObject())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    GameObject* parentObject() const;

private:
    friend class Engine;
    friend class Scene;
    explicit GameObject(std::string objectName, Scene& owner, bool isTemplate);
    void Attach(std::unique_ptr<Component> component);

    Scene* scene_;
    // Points at the first element put into components_, so that element must stay for as long as
    // the object is used.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool pendingDestroy_ = false;
    bool dead_ = false;
    bool persistent_ = false;
};

template <class T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
inline Transform& Component::transform() const {
    return owner_->transform();
}
inline bool Component::CompareTag(std::string_view t) const {
    return owner_->CompareTag(t);
}

} // namespace platform
