#pragma once
// Position, rotation and scale in a parent/child hierarchy.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

class Transform final : public Behaviour<Transform> {
public:
    Transform() = default;
    // A copied transform keeps the local pose only; the hierarchy is rebuilt by whoever copies.
    Transform(const Transform& other)
        : Behaviour(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_),
          localScale_(other.localScale_) {}

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(Quat q) {
        localRotation_ = q;
        Touch();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Touch();
    }
    Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }

    Vec3 forward() const { return rotation() * vec3::forward; }
    Vec3 right() const { return rotation() * vec3::right; }
    Vec3 up() const { return rotation() * vec3::up; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
    void Translate(Vec3 world) { SetPosition(position() + world); }
    void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Euler(eulerDegrees)); }
    void LookAt(Vec3 worldTarget, Vec3 up = vec3::up);

    Transform* parent() const { return parent_; }
    // keepWorld: the world pose stays and the local pose is recomputed; otherwise the local pose stays.
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return int(children_.size()); }
    // Throws std::out_of_range past the end.
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(std::string_view childName) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    // Grows whenever this transform's world pose may have changed (its own pose or any parent's, or its
    // parent): a cache of something derived from the world pose is valid while this stays the same.
    std::uint64_t worldVersion() const {
        std::uint64_t newest = version_;
        for (const Transform* t = parent_; t; t = t->parent_)
            newest = std::max(newest, t->version_);
        return newest;
    }

private:
    friend class Engine;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_ = IdentityQuat();
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // Each change takes a number from one counter, so the newest along a parent chain tells every change.
    void Touch() { version_ = ++lastVersion_; }
    static inline std::uint64_t lastVersion_ = 0;
    std::uint64_t version_ = ++lastVersion_;
};

} // namespace platform
