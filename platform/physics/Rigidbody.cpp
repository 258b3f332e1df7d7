/*
 * Queues forces and moves in pending_ for the physics step instead of changing velocity or
 * transform at once, and ties the body to the physics world while it is enabled. The pose is read
 * from the transform on each call, so the body holds no second copy of it. Awake checks the
 * settings, OnEnable registers the body and its transform, and OnDisable takes both back.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/DrawnPoses.h"
#include "platform/core/Engine.h"
#include "platform/physics/Attachment.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>
#include <stdexcept>

namespace platform {

Vec3 Rigidbody::position() const {
    return transform().position();
}

Quat Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::MovePosition(Vec3 target) {
    // A second call before the step replaces the target, whereas forces add up.
    pending_.moveTarget = target;
    pending_.moving = true;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    // Written as a negation so that a NaN mass fails too; modes that don't divide by the mass are
    // checked as well.
    if (!(mass > 0) || !std::isfinite(mass))
        throw std::invalid_argument("AddForce on \"" + gameObject().name + "\": the mass is " +
                                    std::to_string(mass) + ", it must be positive");
    switch (mode) {
    case ForceMode::Force:
        pending_.perSecond += force / mass;
        break;
    case ForceMode::Acceleration:
        pending_.perSecond += force;
        break;
    case ForceMode::Impulse:
        pending_.deltaV += force / mass;
        break;
    case ForceMode::VelocityChange:
        pending_.deltaV += force;
        break;
    }
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) {
    // Uses the rotation at the time of the call; a later turn doesn't redirect the force.
    AddForce(rotation() * force, mode);
}

void Rigidbody::Awake() {
    const std::string where = "Rigidbody on \"" + gameObject().name + "\": ";
    if (!(mass > 0) || !std::isfinite(mass))
        throw std::invalid_argument(where + "the mass is " + std::to_string(mass) +
                                    ", it must be positive (the step uses 1)");
    if (!(drag >= 0) || !(angularDrag >= 0))
        throw std::invalid_argument(where + "drag and angular drag must not be negative (the step uses 0)");
    if (isKinematic) return;
    BoxCollider* unsupported = nullptr;
    physics::ForEachAttachedCollider(*this, [&](Collider& c) {
        auto* box = dynamic_cast<BoxCollider*>(&c);
        // The report call stands last, so triggers and boxes after the first hit are not asked.
        if (!unsupported && box && !box->isTrigger && box->FirstReportOfUnsupported()) unsupported = box;
    });
    if (!unsupported) return;
    throw std::logic_error(where + "the box collider on \"" + unsupported->gameObject().name +
                           "\" is not supported on a dynamic body and takes no part in contacts; make the "
                           "body kinematic or use a sphere collider");
}

void Rigidbody::OnEnable() {
    Engine& engine = Engine::Current();
    engine.System<PhysicsWorld>().Add(*this);
    engine.System<DrawnPoses>().Track(transform());
}

void Rigidbody::OnDisable() {
    Engine& engine = Engine::Current();
    // Either lookup may give null, so disabling still works when a system is absent.
    if (auto* world = engine.TrySystem<PhysicsWorld>()) world->Remove(*this);
    if (auto* drawn = engine.TrySystem<DrawnPoses>()) drawn->Untrack(transform());
}

} // namespace platform
