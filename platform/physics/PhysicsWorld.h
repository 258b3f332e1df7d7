#pragma once
// The physics of the engine: rigid bodies and colliders register here while enabled, and each fixed step
// moves the bodies, resolves their contacts and then sends the trigger and collision messages.
//
// Built for balls on a track: dynamic spheres against static or kinematic spheres and oriented boxes, and
// against each other. A step integrates velocities (forces, gravity, drag) and positions (or takes the
// MovePosition target), finds contacts where the bodies arrived, and resolves them with restitution 0 and
// friction; kinematic and static colliders are never moved.
//
// Messages, pair by pair in creation order of the colliders: on the first step of a pair Enter then Stay,
// Stay on every later step, Exit on the first step apart. A collider that is disabled, deactivated or
// destroyed ends its pairs at once, with their Exits (a pair that has not sent Enter yet just ends). Each
// side's messages go to the components of its collider's object and, when that is another object, of its
// rigid body's object; the other side is the argument. Triggers pair with anything when at least one side
// has a rigid body; solid colliders collide when at least one side is a dynamic body.
#include "platform/core/Engine.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/ContactSolver.h"
#include "platform/physics/Rigidbody.h"

#include <cstdint>
#include <vector>

namespace platform {

class PhysicsWorld final : public EngineSystem {
public:
    // Shapes closer than this count as touching: collision messages go on while resting contacts part by
    // rounding, and a body closing such a gap is stopped at the surface.
    static constexpr float kContactOffset = 0.01f;

    explicit PhysicsWorld(Engine& engine) : events_(engine) {}

    Vec3 gravity{0, -9.81f, 0};
    physics::SolverSettings solver;

    void FixedStep(double dt) override;

    // Called by the components as they are enabled and disabled. Removing a collider ends its pairs at
    // once, with their Exit messages.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    // The enabled colliders, in creation order as of the last step (those enabled since are at the end),
    // null where one has left since: what a reader of the scene visits instead of every object.
    const std::vector<Collider*>& colliders() const { return colliders_; }

private:
    struct Shape {
        Collider* collider;
        Rigidbody* rigidbody; // attached, simulated or not
        std::uint32_t body;   // state index; 0 for a collider without a simulated body
        bool isSphere;        // else a box
        bool trigger;
        bool solid; // takes part in contacts
        physics::Sphere sphere;
        physics::Box box;
    };
    struct BodyPose {
        Rigidbody* body;
        bool dynamic;
        Vec3 position; // after integration, before the contact projection
        float radius;  // of its largest sphere, for the inertia
    };

    void Simulate(float dt);
    void Compact();
    void Integrate(float dt);
    void PrepareShapes();
    void FindTouches();
    void WriteBack();
    bool Overlapping(const Shape& a, const Shape& b) const;
    bool Touching(const Shape& a, const Shape& b, physics::ContactGeometry& out) const;

    std::vector<Collider*> colliders_; // registered, in creation order after Compact; null once removed
    std::vector<Rigidbody*> bodies_;
    std::uint64_t newestSerial_ = 0;
    bool collidersChanged_ = false, collidersUnsorted_ = false, bodiesChanged_ = false;

    std::vector<Shape> shapes_; // per collider
    std::vector<physics::Aabb> bounds_;
    std::vector<physics::BodyState> states_; // index 0 is the static world
    std::vector<BodyPose> poses_;
    std::vector<std::uint64_t> candidates_;
    std::vector<physics::TouchingPair> touches_;
    std::vector<physics::Contact> contacts_;
    physics::BroadPhase broadPhase_;
    physics::ContactEvents events_;
    bool delivering_ = false;
};

} // namespace platform
