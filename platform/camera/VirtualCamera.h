#pragma once
// A camera placement that the camera brain applies to the main camera while it is the live one: a hard
// follow of a target at an offset, or an orbit around it; an aim that keeps a look-at point at a given
// height on screen; and bumps, a springy knock of the picture that settles back.
#include "platform/camera/BumpSpring.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace platform {

class DrawnPoses;

struct CameraPose {
    Vec3 position;
    Quat rotation;
    float fieldOfView;
    Vec3 viewOffset{0, 0, 0}; // the bump, in the camera's own axes; moves only the picture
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
    // Added to the look-at target, turned with its heading: a point above a target stays above it however
    // the target pitches (a ball that faces along a diving flight).
    Vec3 trackedObjectOffset{0, 0, 0};
    float screenY = 0.5f; // where the look-at point sits on screen, 0 = top, 1 = bottom

    // While `radius` > 0 the camera circles the follow target instead of keeping the follow offset: at
    // `radius` from it and `height` above, turning `degreesPerSecond` about the up axis (on unscaled
    // time, so a paused game still turns), from `startDegrees` behind the target each time it is enabled.
    struct Orbit {
        float radius = 0;
        float height = 0;
        float degreesPerSecond = 0;
        float startDegrees = 0;
    } orbit;
    // When set, each enabling takes as its follow and look-at target what the camera live just then was
    // looking at (else following): a camera over a screen keeps circling what the game was showing. When
    // other code drives the main camera just then (its brain is off), the camera takes the picture back:
    // it turns about the point the main camera looks at, `orbit.radius` ahead of it, and the brain is on
    // again.
    bool inheritTargets = false;
    // Knocks of the picture (a spring of frequency 0 takes none).
    BumpSpring bumper;

    // Knocks the picture towards `peak`, in the camera's own axes (x right, y up, z forward), metres.
    void Bump(Vec3 peak) { bumper.Bump(peak); }
    float orbitDegrees() const { return orbitDegrees_; }

    // Without a follow target the position is this object's own; without a look-at target, its rotation.
    // With `drawn`, of the targets as they are drawn this frame, else as they are.
    CameraPose Pose(const DrawnPoses* drawn = nullptr) const;

    void OnEnable() override;
    // Turns the orbit and moves the bump spring, on unscaled time.
    void Update() override;
    void OnDisable() override;

private:
    void InheritTargets();

    float orbitDegrees_ = 0;
};

} // namespace platform
