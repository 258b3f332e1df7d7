#pragma once
// Resolves contacts with restitution 0 and Coulomb friction: sequential impulses on the velocities, then a
// projection of the positions out of overlap. Bodies of inverse mass 0 (static, kinematic) are never moved.
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace platform::physics {

struct BodyState {
    Vec3 velocity{0, 0, 0};
    Vec3 angularVelocity{0, 0, 0};
    float inverseMass = 0;
    float inverseInertia = 0;
    Vec3 correction{0, 0, 0}; // position change made by the projection
};

struct Contact {
    std::uint32_t a, b; // body states; the normal points from b toward a
    Vec3 normal;
    Vec3 armA, armB; // from each shape's centre to the contact point
    float depth;     // > 0 overlap, < 0 gap
    float normalImpulse = 0;
    Vec3 frictionImpulse{0, 0, 0};
    float normalShare = 0, tangentShare = 0; // impulse per unit of velocity, set by the solver
};

struct SolverSettings {
    float friction = 0.6f;
    int velocityIterations = 6;
    int positionIterations = 3;
};

void SolveContacts(std::vector<BodyState>& bodies, std::vector<Contact>& contacts,
                   const SolverSettings& settings, float dt);

} // namespace platform::physics
