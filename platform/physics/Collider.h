#pragma once
// Collision shapes on objects: spheres and oriented boxes, solid or trigger volumes.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Shapes.h"

#include <cstdint>
#include <memory>

namespace platform {

class Rigidbody;
class PhysicsWorld;
namespace physics {
class ContactEvents;
}

enum class ColliderShape { Sphere, Box };

class Collider : public Component {
public:
    // The world shape, from the transform (a collider without a rigid body keeps it between steps
    // while nothing has moved it): one of the two, by shape().
    void WorldShape(physics::Sphere& sphere, physics::Box& box);

    // A trigger reports overlaps (OnTrigger…) and never pushes anything.
    bool isTrigger = false;

    ColliderShape shape() const { return shape_; }
    // The rigid body on this collider's object or its nearest parent, or nullptr.
    Rigidbody* attachedRigidbody() const;
    // The attached body as the physics world took it when this collider or that body was enabled: no
    // walk up the hierarchy, for readers of every collider each frame.
    Rigidbody* worldBody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    Collider(const Collider&) = default;
    // True the first time it is asked: an unsupported set-up is reported once per collider.
    bool FirstReportOfUnsupported();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class physics::ContactEvents;
    ColliderShape shape_;
    // World bookkeeping; a copy is a new collider, later in creation order.
    struct Runtime {
        Runtime();
        Runtime(const Runtime&) : Runtime() {}
        Runtime& operator=(const Runtime&) = delete;
        std::uint64_t serial; // creation order: pairs are processed in this order
        Ref<Rigidbody> body;  // as found when this collider or that body was last enabled
        bool registered = false;
        bool unsupportedReported = false; // a solid box on a dynamic body has been reported
        std::uint32_t slot = 0;           // place in the world's collider list
        std::uint32_t livePairs = 0;      // pairs not ended yet
        // The world shape of a collider without a body, kept while its transform and its own settings
        // stay the same (version 0: none kept).
        std::uint64_t shapeVersion = 0;
        Vec3 shapeCenter{0}, shapeSize{0};
        float shapeRadius = 0;
        physics::Sphere sphere{};
        physics::Box box{};
    } runtime_;
};

class SphereCollider final : public Collider {
public:
    Vec3 center{0, 0, 0}; // in the object's local space
    float radius = 0.5f;

    SphereCollider() : Collider(ColliderShape::Sphere) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SphereCollider>(*this); }

    // World shape: the radius scales by the largest absolute axis of the lossy scale.
    physics::Sphere worldSphere() const;
};

class BoxCollider final : public Collider {
public:
    Vec3 center{0, 0, 0}; // in the object's local space
    Vec3 size{1, 1, 1};

    BoxCollider() : Collider(ColliderShape::Box) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider>(*this); }

    // World shape, with the transform's full rotation and lossy scale.
    physics::Box worldBox() const;

    // Solid boxes on dynamic bodies are not supported: reported here (thrown, so the engine logs it),
    // and such a box takes no part in contacts.
    void Awake() override;
};

} // namespace platform
