#pragma once
// The component `T` on a scene object that the scene gave; a missing one stops the operation the way a
// missing reference does, with a message naming the object.
#include "platform/core/GameObject.h"

#include <typeinfo>

namespace game {

template <class T> T& RequireComponent(const platform::GameObject& object) {
    T* component = object.GetComponent<T>();
    if (!component)
        throw platform::MissingReference("missing " + platform::TypeName(typeid(T)) + " on \"" + object.name +
                                         "\"");
    return *component;
}

} // namespace game
