#pragma once
// Which colliders move with a rigid body: those on its object and on descendants, down to (not into)
// descendants that carry a rigid body of their own.
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics {

namespace detail {
template <class F> void VisitColliders(GameObject& object, F& f) {
    for (auto& component : object.components())
        if (auto* collider = dynamic_cast<Collider*>(component.get())) f(*collider);
    for (Transform* child : object.transform().children()) {
        GameObject& o = child->gameObject();
        if (!o.GetComponent<Rigidbody>()) VisitColliders(o, f);
    }
}
} // namespace detail

template <class F> void ForEachAttachedCollider(const Rigidbody& body, F&& f) {
    detail::VisitColliders(body.gameObject(), f);
}

} // namespace platform::physics
