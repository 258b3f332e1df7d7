#include "platform/physics/ContactSolver.h"

#include <algorithm>
#include <cmath>

namespace platform::physics {

namespace {

// Overlap left by rounding after a projection; below it a contact counts as resolved.
constexpr float kResolvedDepth = 1e-6f;

Vec3 VelocityAt(const BodyState& body, Vec3 arm) {
    return body.velocity + glm::cross(body.angularVelocity, arm);
}

void Prepare(const BodyState& a, const BodyState& b, Contact& c) {
    const float normalMass = a.inverseMass + b.inverseMass;
    const float tangentMass = normalMass + a.inverseInertia * glm::dot(c.armA, c.armA) +
                              b.inverseInertia * glm::dot(c.armB, c.armB);
    c.normalShare = normalMass > 0 ? 1 / normalMass : 0;
    c.tangentShare = tangentMass > 0 ? 1 / tangentMass : 0;
}

// Bodies that cannot move are left untouched, so the many contacts with the static world do not chain
// through one shared state.
void ApplyImpulse(BodyState& body, Vec3 impulse, Vec3 arm) {
    if (body.inverseMass == 0) return;
    body.velocity += impulse * body.inverseMass;
    body.angularVelocity += glm::cross(arm, impulse) * body.inverseInertia;
}

// Returns how much the impulses changed.
float SolveVelocity(BodyState& a, BodyState& b, Contact& c, float friction, float dt) {
    // Restitution 0: the bodies stop approaching; across a gap they may close it within the next step.
    const float target = c.depth < 0 ? c.depth / dt : 0.0f;
    const float vn = glm::dot(VelocityAt(a, c.armA) - VelocityAt(b, c.armB), c.normal);
    const float total = std::max(c.normalImpulse + (target - vn) * c.normalShare, 0.0f);
    const Vec3 push = c.normal * (total - c.normalImpulse);
    c.normalImpulse = total;
    ApplyImpulse(a, push, c.armA);
    ApplyImpulse(b, -push, c.armB);

    // Friction opposes sliding at the contact point, up to friction × the normal impulse; it is what
    // makes balls roll.
    const Vec3 relative = VelocityAt(a, c.armA) - VelocityAt(b, c.armB);
    const Vec3 slide = relative - c.normal * glm::dot(relative, c.normal);
    Vec3 impulse = c.frictionImpulse - slide * c.tangentShare;
    const float limit = friction * c.normalImpulse;
    const float length2 = glm::dot(impulse, impulse);
    if (length2 > limit * limit) impulse *= limit / std::sqrt(length2);
    const Vec3 change = impulse - c.frictionImpulse;
    c.frictionImpulse = impulse;
    ApplyImpulse(a, change, c.armA);
    ApplyImpulse(b, -change, c.armB);
    return std::abs(glm::dot(push, c.normal)) + std::abs(change.x) + std::abs(change.y) + std::abs(change.z);
}

// Returns true when it moved a body.
bool SolvePosition(BodyState& a, BodyState& b, const Contact& c) {
    const float weight = a.inverseMass + b.inverseMass;
    if (weight == 0) return false;
    const float depth = c.depth - glm::dot(a.correction - b.correction, c.normal);
    if (depth <= kResolvedDepth) return false;
    const Vec3 push = c.normal * (depth / weight);
    if (a.inverseMass > 0) a.correction += push * a.inverseMass;
    if (b.inverseMass > 0) b.correction -= push * b.inverseMass;
    return true;
}

} // namespace

void SolveContacts(std::vector<BodyState>& bodies, std::vector<Contact>& contacts,
                   const SolverSettings& settings, float dt) {
    for (Contact& c : contacts)
        Prepare(bodies[c.a], bodies[c.b], c);
    // Iterations stop early once nothing changes any more (resting and rolling contacts settle at once).
    constexpr float kSettled = 1e-7f;
    for (int i = 0; i < settings.velocityIterations; ++i) {
        float change = 0;
        for (Contact& c : contacts)
            change = std::max(change, SolveVelocity(bodies[c.a], bodies[c.b], c, settings.friction, dt));
        if (change < kSettled) break;
    }
    for (int i = 0; i < settings.positionIterations; ++i) {
        bool moved = false;
        for (const Contact& c : contacts)
            moved |= SolvePosition(bodies[c.a], bodies[c.b], c);
        if (!moved) break;
    }
}

} // namespace platform::physics
