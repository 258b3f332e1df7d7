#pragma once
// What a collision message tells each side about the other.
#include "platform/core/Math.h"

namespace platform {

class GameObject;
class Collider;
class Rigidbody;

struct Collision {
    GameObject* gameObject = nullptr; // the other side's rigid body object, or its collider's object
    Collider* collider = nullptr;     // the other side's collider
    Rigidbody* rigidbody = nullptr;   // the other side's rigid body, or nullptr for a static collider
    Vec3 point{0, 0, 0};              // where the two touch, in world space
    Vec3 normal{0, 0, 0};             // unit, pointing from the other side toward this one
    // This side's velocity minus the other's, as they met (before the contact was resolved).
    Vec3 relativeVelocity{0, 0, 0};
};

} // namespace platform
