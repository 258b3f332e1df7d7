#pragma once
// The component `T` on (or above) a scene object that the scene gave; a missing one stops the operation
// the way a missing reference does, with a message naming the object.
#include "platform/core/GameObject.h"

#include <typeinfo>

namespace game {

[[noreturn]] void ThrowMissingComponent(const std::type_info& type, const char* where,
                                        const platform::GameObject& object);

template <class T> T& RequireComponent(const platform::GameObject& object) {
    T* component = object.GetComponent<T>();
    if (!component) ThrowMissingComponent(typeid(T), " on \"", object);
    return *component;
}

template <class T> T& RequireComponentInParent(const platform::GameObject& object) {
    T* component = object.GetComponentInParent<T>();
    if (!component) ThrowMissingComponent(typeid(T), " above \"", object);
    return *component;
}

} // namespace game
