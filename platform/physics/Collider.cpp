/*
 * Enters colliders into the physics world while they are enabled and works out their shapes in
 * world space. WorldShape answers from a kept shape when it can and otherwise asks worldSphere or
 * worldBox, which read the transform afresh.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {
std::atomic<std::uint64_t> g_nextSerial{1};
}

// Relaxed order is enough: serials need only be unique and increasing, and no other data is handed
// over through the counter.
Collider::Runtime::Runtime() : serial(g_nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

bool Collider::FirstReportOfUnsupported() {
    return !std::exchange(runtime_.unsupportedReported, true);
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

Rigidbody* Collider::worldBody() const {
    return runtime_.body.get();
}

void Collider::OnEnable() {
    Engine::Current().System<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (auto* world = Engine::Current().TrySystem<PhysicsWorld>()) world->Remove(*this);
}

void Collider::WorldShape(physics::Sphere& sphere, physics::Box& box) {
    auto& rt = runtime_;
    const bool isSphere = shape_ == ColliderShape::Sphere;
    const Vec3 center = isSphere ? static_cast<const SphereCollider&>(*this).center
                                 : static_cast<const BoxCollider&>(*this).center;
    const Vec3 size = isSphere ? Vec3(0) : static_cast<const BoxCollider&>(*this).size;
    const float radius = isSphere ? static_cast<const SphereCollider&>(*this).radius : 0.0f;
    // A collider with a body gets version 0, which forces a fresh shape on each call. Storing that
    // 0 also keeps the shape from being reused after the body is gone.
    const std::uint64_t version = rt.body.get() ? 0 : transform().worldVersion();
    // The settings are compared as well because they are plain public fields: changing one does
    // not touch the transform's version.
    if (version == 0 || version != rt.shapeVersion || center != rt.shapeCenter || size != rt.shapeSize ||
        radius != rt.shapeRadius) {
        if (isSphere)
            rt.sphere = static_cast<const SphereCollider&>(*this).worldSphere();
        else
            rt.box = static_cast<const BoxCollider&>(*this).worldBox();
        rt.shapeVersion = version;
        rt.shapeCenter = center;
        rt.shapeSize = size;
        rt.shapeRadius = radius;
    }
    if (isSphere)
        sphere = rt.sphere;
    else
        box = rt.box;
}

physics::Sphere SphereCollider::worldSphere() const {
    const Vec3 scale = glm::abs(transform().lossyScale());
    // A sphere stays a sphere under uneven scale: radius 0.5 with scale (1, -3, 2) gives 1.5.
    return {transform().TransformPoint(center), std::abs(radius) * std::max({scale.x, scale.y, scale.z})};
}

physics::Box BoxCollider::worldBox() const {
    const Transform& t = transform();
    // The box keeps half extents, made positive so that a mirrored scale cannot turn them
    // negative: size 2 at scale -3 gives 3.
    return {t.TransformPoint(center), glm::mat3_cast(t.rotation()), glm::abs(size * t.lossyScale()) * 0.5f};
}

void BoxCollider::Awake() {
    if (isTrigger) return;
    const Rigidbody* body = attachedRigidbody();
    // The report flag is tested last, so it is used up only when the throw really follows.
    if (!body || body->isKinematic || !FirstReportOfUnsupported()) return;
    throw std::logic_error("box colliders are not supported on dynamic rigid bodies (the body on \"" +
                           body->gameObject().name +
                           "\"); this one takes no part in contacts. Make the body kinematic or use a "
                           "sphere collider");
}

} // namespace platform
