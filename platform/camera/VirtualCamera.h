#pragma once
// A camera placement that the camera brain applies to the main camera while it is the live one: a hard
// follow of a target at an offset, and an aim that keeps a look-at point at a given height on screen.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace platform {

struct CameraPose {
    Vec3 position;
    Quat rotation;
    float fieldOfView;
};

class VirtualCamera final : public Behaviour<VirtualCamera> {
public:
    // How the follow offset is oriented: in world axes, or turned with the follow target's heading (its
    // rotation about the world up axis), so that turning the target swings the camera around it.
    enum class FollowBinding { World, TargetHeading };

    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    float fieldOfView = 60; // lens, vertical degrees
    Vec3 followOffset{0, 0, -10};
    FollowBinding followBinding = FollowBinding::TargetHeading;
    Vec3 trackedObjectOffset{0, 0, 0}; // in the look-at target's own axes
    float screenY = 0.5f;              // where the look-at point sits on screen, 0 = top, 1 = bottom

    // Without a follow target the position is this object's own; without a look-at target, its rotation.
    CameraPose Pose() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
