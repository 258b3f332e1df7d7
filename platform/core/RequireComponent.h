#pragma once
// The component `T` on (or above) a scene object that the scene gave; a missing one stops the operation
// the way a missing reference does, with a message naming the type and the object.
#include "platform/core/GameObject.h"

#include <typeinfo>

namespace platform {

[[noreturn]] void ThrowMissingComponent(const std::type_info& type, const char* where,
                                        const GameObject& object);

template <class T> T& RequireComponent(const GameObject& object) {
    T* component = object.GetComponent<T>();
    if (!component) ThrowMissingComponent(typeid(T), " on \"", object);
    return *component;
}

template <class T> T& RequireComponentInParent(const GameObject& object) {
    T* component = object.GetComponentInParent<T>();
    if (!component) ThrowMissingComponent(typeid(T), " above \"", object);
    return *component;
}

} // namespace platform
