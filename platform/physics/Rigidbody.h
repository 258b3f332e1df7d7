#pragma once
// A body moved by the physics step: velocity under gravity and drag, forces, and physics moves.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>

namespace platform {

class PhysicsWorld;

enum class ForceMode {
    Force,          // Δv = f / m · dt
    Impulse,        // Δv = f / m
    VelocityChange, // Δv = f
    Acceleration,   // Δv = f · dt
};

class Rigidbody final : public Behaviour<Rigidbody> {
public:
    float mass = 1;
    Vec3 velocity{0, 0, 0};
    Vec3 angularVelocity{0, 0, 0}; // radians per second about world axes
    float drag = 0;                // each step v ← v / (1 + drag · dt)
    float angularDrag = 0.05f;     // each step ω ← ω / (1 + angularDrag · dt)
    bool useGravity = true;
    // A kinematic body is moved only by MovePosition (or its transform); contacts never move it.
    bool isKinematic = false;

    // The transform's world pose.
    Vec3 position() const;
    Quat rotation() const;

    // The body arrives at `target` in the next physics step and its contacts are solved from there. A
    // kinematic body moved this way pushes dynamic bodies with the velocity of the move.
    void MovePosition(Vec3 target);
    // Changes the velocity once, at the next physics step (see ForceMode). Forces on a kinematic body are
    // dropped.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // The same with `force` given in the body's own frame.
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);

    // Reports (throws) a non-positive mass, a negative drag, or a solid box collider on a dynamic body.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    // Step bookkeeping; a copy starts without pending forces or moves.
    struct Pending {
        Pending() = default;
        Pending(const Pending&) {}
        Pending& operator=(const Pending&) = delete;
        Vec3 perSecond{0, 0, 0}; // accumulated Δv per second of the step (Force, Acceleration)
        Vec3 deltaV{0, 0, 0};    // accumulated Δv (Impulse, VelocityChange)
        Vec3 moveTarget{0, 0, 0};
        bool moving = false;
        bool registered = false;
        std::uint32_t slot = 0;  // place in the world's body list
        std::uint32_t state = 0; // index of the step state; 0 while not simulated
    } pending_;
};

} // namespace platform
