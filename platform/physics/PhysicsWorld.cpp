/*
 * Advances the bodies by one fixed step and reports what touched. Simulate runs the stages in
 * order over shared arrays: a collider's slot indexes shapes_ and bounds_, and a body's state
 * number indexes states_ and poses_, with entry 0 standing for everything without a simulated
 * body. Compact must come first, since the later stages use the registered lists without checking
 * for null. FixedStep delivers messages only after Simulate has returned, so handlers see resolved
 * positions and can add or remove colliders without disturbing the stages.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/physics/Attachment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace platform {

namespace {

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// NaN fails the comparison and becomes 0 too, so the drag divisors built from this are at least 1.
float NonNegative(float v) {
    return v > 0 ? v : 0.0f;
}

Quat Rotated(Quat rotation, Vec3 angularVelocity, float dt) {
    const float speed = glm::length(angularVelocity);
    if (speed == 0) return rotation;
    // The turn is multiplied on the left, so the angular velocity is about world axes; normalizing
    // keeps rounding errors from building up over many steps.
    return glm::normalize(TurnAbout(angularVelocity / speed, speed * dt) * rotation);
}

} // namespace

// ---- registration ----

void PhysicsWorld::Add(Collider& collider) {
    auto& rt = collider.runtime_;
    if (rt.registered) return;
    rt.registered = true;
    rt.body = collider.attachedRigidbody();
    rt.slot = std::uint32_t(colliders_.size());
    colliders_.push_back(&collider);
    // An older collider enabled again lands behind newer ones: with serials 1 and 3 listed, adding
    // 2 sets the flag and Compact sorts the list.
    collidersUnsorted_ |= rt.serial < newestSerial_;
    newestSerial_ = std::max(newestSerial_, rt.serial);
    collidersChanged_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    auto& rt = collider.runtime_;
    if (!rt.registered) return;
    rt.registered = false;
    // The entry is emptied rather than erased, so the other colliders keep their slots, which the
    // pair index in events_ relies on until the next step.
    colliders_[rt.slot] = nullptr;
    collidersChanged_ = true;
    events_.EndPairsOf(collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    auto& p = body.pending_;
    if (p.registered) return;
    p.registered = true;
    p.slot = std::uint32_t(bodies_.size());
    bodies_.push_back(&body);
    // Colliders that registered before this body get their reference to it here, as their own Add
    // has already run.
    physics::ForEachAttachedCollider(body, [&](Collider& c) { c.runtime_.body = Ref<Rigidbody>(body); });
}

void PhysicsWorld::Remove(Rigidbody& body) {
    auto& p = body.pending_;
    if (!p.registered) return;
    p.registered = false;
    // With state 0, colliders still attached to this body count as part of the static world in the
    // next step.
    p.state = 0;
    bodies_[p.slot] = nullptr;
    bodiesChanged_ = true;
}

void PhysicsWorld::Compact() {
    if (collidersChanged_) {
        std::erase(colliders_, nullptr);
        if (collidersUnsorted_)
            std::sort(colliders_.begin(), colliders_.end(), [](const Collider* a, const Collider* b) {
                return a->runtime_.serial < b->runtime_.serial;
            });
        collidersUnsorted_ = false;
        for (std::size_t i = 0; i < colliders_.size(); ++i)
            colliders_[i]->runtime_.slot = std::uint32_t(i);
    }
    if (bodiesChanged_) {
        std::erase(bodies_, nullptr);
        for (std::size_t i = 0; i < bodies_.size(); ++i)
            bodies_[i]->pending_.slot = std::uint32_t(i);
        bodiesChanged_ = false;
    }
}

// ---- the step ----

void PhysicsWorld::FixedStep(double dt) {
    // A nested step would swap the pair list that Deliver is walking.
    if (delivering_) throw std::logic_error("PhysicsWorld::FixedStep called from a physics message");
    // NaN is turned away here along with zero and negative values; later stages divide by dt.
    if (!(dt > 0)) return;
    Simulate(float(dt));
    delivering_ = true;
    events_.Deliver();
    delivering_ = false;
}

void PhysicsWorld::Simulate(float dt) {
    Compact();
    Integrate(dt);
    PrepareShapes();
    FindTouches();
    // Cleared here and not in Compact, because FindTouches still has to tell the broad phase that
    // the collider list changed.
    collidersChanged_ = false;
    physics::SolveContacts(states_, contacts_, solver, dt);
    WriteBack();
    events_.Update(touches_);
}

void PhysicsWorld::Integrate(float dt) {
    states_.assign(bodies_.size() + 1, physics::BodyState{});
    poses_.resize(bodies_.size() + 1);
    poses_[0] = {nullptr, false, Vec3(0), 0};
    for (std::size_t k = 0; k < bodies_.size(); ++k) {
        Rigidbody& rb = *bodies_[k];
        const std::uint32_t index = std::uint32_t(k + 1);
        auto& pending = rb.pending_;
        pending.state = index;
        Transform& transform = rb.transform();
        const Vec3 start = transform.position();
        physics::BodyState& state = states_[index];
        BodyPose& pose = poses_[index];
        pose = {&rb, !rb.isKinematic, start, 0};
        if (rb.isKinematic) {
            // Never moved by contacts; a physics move gives it the velocity it pushes with.
            if (pending.moving) {
                pose.position = pending.moveTarget;
                // A move of 0.1 in a step of 0.02 gives 5 units per second. Without a move the
                // state keeps velocity 0, whatever rb.velocity holds.
                state.velocity = (pending.moveTarget - start) / dt;
                transform.SetPosition(pose.position);
            }
        } else {
            Vec3 velocity =
                rb.velocity + pending.deltaV + (pending.perSecond + (rb.useGravity ? gravity : Vec3(0))) * dt;
            // Dividing slows the body but cannot reverse it, however large the drag: a speed of 10
            // with drag 1 and dt 0.02 becomes about 9.8.
            velocity /= 1 + NonNegative(rb.drag) * dt;
            const Vec3 angular = rb.angularVelocity / (1 + NonNegative(rb.angularDrag) * dt);
            pose.position = pending.moving ? pending.moveTarget : start + velocity * dt;
            transform.SetPosition(pose.position);
            if (angular != Vec3(0)) transform.SetRotation(Rotated(transform.rotation(), angular, dt));
            state.velocity = velocity;
            state.angularVelocity = angular;
            // A mass that is not positive and finite counts as 1, since an inverse mass of 0 would
            // make the solver treat the body as immovable.
            state.inverseMass = rb.mass > 0 && std::isfinite(rb.mass) ? 1 / rb.mass : 1.0f;
        }
        // Forces and moves count for one step; a kinematic body drops its forces unused.
        pending.perSecond = pending.deltaV = Vec3(0);
        pending.moving = false;
    }
}

void PhysicsWorld::PrepareShapes() {
    shapes_.resize(colliders_.size());
    bounds_.resize(colliders_.size());
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        Shape& s = shapes_[i];
        Rigidbody* rb = c.runtime_.body.get();
        s.collider = &c;
        s.rigidbody = rb;
        s.body = rb ? rb->pending_.state : 0;
        s.trigger = c.isTrigger;
        s.isSphere = c.shape() == ColliderShape::Sphere;
        const bool dynamic = poses_[s.body].dynamic;
        physics::Aabb bounds;
        c.WorldShape(s.sphere, s.box);
        if (s.isSphere) {
            s.solid = !s.trigger;
            bounds = BoundsOf(s.sphere);
            // The radius feeds the inertia below: mass 2 and radius 0.5 give an inverse inertia of
            // 0.5 / (0.4 * 0.25) = 5. Without a sphere it stays 0, and contacts do not spin the
            // body.
            if (dynamic) poses_[s.body].radius = std::max(poses_[s.body].radius, s.sphere.radius);
        } else {
            s.solid = !s.trigger && !dynamic;
            bounds = BoundsOf(s.box);
            if (!s.trigger && dynamic && c.FirstReportOfUnsupported()) {
                Log::Error("BoxCollider on \"" + c.gameObject().name +
                           "\": box colliders are not supported on dynamic rigid bodies; it takes no part in "
                           "contacts");
            }
        }
        if (Finite(bounds.min) && Finite(bounds.max)) {
            // Growing each side by the offset lets near misses reach the exact test: shapes 0.01
            // apart get bounds that overlap by 0.01.
            bounds_[i] = {bounds.min - Vec3(kContactOffset), bounds.max + Vec3(kContactOffset)};
        } else {
            // Inverted bounds overlap nothing and sort last.
            constexpr float inf = std::numeric_limits<float>::infinity();
            bounds_[i] = {Vec3(inf), Vec3(-inf)};
        }
    }
    // Inertia of a solid ball of the body's largest sphere.
    for (std::size_t k = 1; k < poses_.size(); ++k)
        if (poses_[k].dynamic && poses_[k].radius > 0)
            states_[k].inverseInertia = states_[k].inverseMass / (0.4f * poses_[k].radius * poses_[k].radius);
}

bool PhysicsWorld::Overlapping(const Shape& a, const Shape& b) const {
    physics::ContactGeometry g;
    // Triggers need a real overlap, so the contact margin is left out and a depth of 0 does not
    // count.
    if (a.isSphere && b.isSphere) return Touch(a.sphere, b.sphere, 0, g) && g.depth > 0;
    if (a.isSphere) return Touch(a.sphere, b.box, 0, g) && g.depth > 0;
    if (b.isSphere) return Touch(b.sphere, a.box, 0, g) && g.depth > 0;
    return Overlap(a.box, b.box);
}

bool PhysicsWorld::Touching(const Shape& a, const Shape& b, physics::ContactGeometry& out) const {
    if (a.isSphere && b.isSphere) return Touch(a.sphere, b.sphere, kContactOffset, out);
    if (a.isSphere) return Touch(a.sphere, b.box, kContactOffset, out);
    if (!b.isSphere || !Touch(b.sphere, a.box, kContactOffset, out)) return false; // boxes never collide
    // Touch was given the sphere first, so its normal points toward b; turning it keeps the rule
    // that normals run from b toward a.
    out.normal = -out.normal;
    return true;
}

void PhysicsWorld::FindTouches() {
    broadPhase_.FindPairs(bounds_, collidersChanged_, candidates_);
    touches_.clear();
    contacts_.clear();
    for (const std::uint64_t key : candidates_) {
        // The upper 32 bits hold the slot of a and the lower 32 that of b: 0x200000005 means
        // shapes 2 and 5.
        const Shape& a = shapes_[key >> 32];
        const Shape& b = shapes_[key & 0xffffffffu];
        if (a.body == b.body && a.body != 0) continue; // the colliders of one body never meet
        if (a.trigger || b.trigger) {
            if ((a.body != 0 || b.body != 0) && Overlapping(a, b))
                touches_.push_back(
                    {a.collider, b.collider, a.rigidbody, b.rigidbody, true, Vec3(0), Vec3(0), Vec3(0)});
            continue;
        }
        if (!a.solid || !b.solid || (!poses_[a.body].dynamic && !poses_[b.body].dynamic)) continue;
        physics::ContactGeometry g;
        if (!Touching(a, b, g)) continue;
        touches_.push_back({a.collider, b.collider, a.rigidbody, b.rigidbody, false, g.point, g.normal,
                            states_[a.body].velocity - states_[b.body].velocity});
        // A sphere's arm reaches its own surface, so rolling matches its radius however deep the overlap.
        const Vec3 armA = a.isSphere ? -g.normal * a.sphere.radius : g.point - a.box.center;
        // The normal runs toward a, so b's arm follows it and a's goes against it: a ball a of
        // radius 0.5 with normal (0, 1, 0) has the arm (0, -0.5, 0).
        const Vec3 armB = b.isSphere ? g.normal * b.sphere.radius : g.point - b.box.center;
        contacts_.push_back({a.body, b.body, g.normal, armA, armB, g.depth});
    }
}

void PhysicsWorld::WriteBack() {
    for (std::size_t k = 1; k < poses_.size(); ++k) {
        const BodyPose& pose = poses_[k];
        if (!pose.dynamic) continue;
        const physics::BodyState& state = states_[k];
        pose.body->velocity = state.velocity;
        pose.body->angularVelocity = state.angularVelocity;
        // The correction changes the position alone, so being pushed out of an overlap adds no
        // speed.
        if (state.correction != Vec3(0)) pose.body->transform().SetPosition(pose.position + state.correction);
    }
}

} // namespace platform
