/*
 * Derives world poses on demand by walking up the parent chain; only the local pose is stored.
 * World setters convert their argument into the parent's space, store it and call Touch, which is
 * how caches keyed on worldVersion notice the change. SetParent keeps the parent pointer and the
 * parent's child list in agreement.
 */
#include "platform/core/Transform.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace platform {

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies the scales per axis and ignores rotations, so under a rotated, unevenly scaled
// hierarchy it only approximates the true world scale.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

void Transform::SetRotation(Quat world) {
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
    Touch();
}

// Scales, then rotates, then moves, and passes the result to the parent: with position (1,0,0),
// scale 2 and no rotation, local (1,0,0) becomes (3,0,0).
Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first. An axis with zero scale cannot be
// inverted and yields 0 instead of infinity or NaN.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
    auto safe = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
    return unrotated * Vec3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    const Vec3 direction = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(direction, direction) > 1e-12f) SetRotation(LookRotation(direction, up));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Hanging a transform under itself or a descendant would close a loop, and every walk up the
    // parents would then never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world pose has to be read before the links change, because it is computed through the
    // old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Needed even when the local pose stays: a new parent chain with older versions could
    // otherwise leave worldVersion unchanged although the world pose moved.
    Touch();
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // A world scale of 6 under a parent scale of 2 gives a local 3; under a parent scale of 0
        // the world value is taken as it is.
        auto ratio = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {ratio(worldScale.x, ps.x), ratio(worldScale.y, ps.y), ratio(worldScale.z, ps.z)};
    }
    Engine::Current().OnParentChanged(gameObject());
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || std::size_t(index) >= children_.size())
        throw std::out_of_range("child index " + std::to_string(index) + " of \"" + gameObject().name +
                                "\" (" + std::to_string(children_.size()) + " children)");
    return *children_[std::size_t(index)];
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name == childName) return c;
    return nullptr;
}

// The walk starts at this transform, so each one counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

} // namespace platform
