/*
 * Works out where a virtual camera stands and looks. OnEnable resets the orbit and the bump, picks
 * up targets if asked and only then registers the camera. Update advances the orbit angle and the
 * spring; Pose combines that state with the targets and changes nothing, so it can be called
 * repeatedly within a frame.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraRegistry.h"
#include "platform/core/DrawnPoses.h"
#include "platform/core/Engine.h"
#include "platform/core/PortableMath.h"
#include "platform/core/Time.h"

#include <cmath>

namespace platform {

namespace {

Quat Heading(Quat rotation) {
    const Vec3 f = rotation * vec3::forward;
    // A target facing straight up or down has no heading; without this the look direction would
    // have almost no length.
    if (f.x * f.x + f.z * f.z < 1e-12f) return IdentityQuat();
    return LookRotation(Vec3(f.x, 0, f.z));
}

// Looks from `eye` towards `point`, pitched so that the point appears at `screenY` (from the top) of a
// view with vertical field of view `fov`: a point at vertical screen coordinate v (-1 bottom, +1 top)
// lies atan(v * tan(fov / 2)) above the view axis.
Quat Aim(Vec3 eye, Vec3 point, float screenY, float fov) {
    const Vec3 d = point - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-6f && std::abs(d.y) < 1e-6f) return IdentityQuat();
    const float elevation = math::Atan2(d.y, flat);
    // At screenY 0.25 and 60 degrees this is atan(0.5 * 0.577), about 16.1 degrees: the view
    // pitches that far below the point, which then shows in the upper half.
    const float offset = math::Atan((1 - 2 * screenY) * math::Tan(fov * 0.5f * kDegToRad));
    // The limits stop just short of a right angle, so the forward vector keeps a horizontal part
    // and is never parallel to the up axis.
    const float pitch = std::clamp(elevation - offset, -1.5707f, 1.5707f);
    // Straight above or below the eye no yaw is defined, so 0 is used.
    const float yaw = flat < 1e-6f ? 0.0f : math::Atan2(d.x, d.z);
    const Vec3 forward{math::Cos(pitch) * math::Sin(yaw), math::Sin(pitch),
                       math::Cos(pitch) * math::Cos(yaw)};
    return LookRotation(forward);
}
} // namespace

CameraPose VirtualCamera::Pose(const DrawnPoses* drawn) const {
    const auto position = [drawn](const Transform& t) { return drawn ? drawn->Position(t) : t.position(); };
    const auto rotation = [drawn](const Transform& t) { return drawn ? drawn->Rotation(t) : t.rotation(); };
    CameraPose pose{position(transform()), rotation(transform()), fieldOfView};
    if (const Transform* target = follow.get()) {
        Vec3 offset;
        // The orbit angle is measured in world axes, so turning the target does not swing the
        // camera; at 0 degrees it stands at -radius along world z.
        if (orbit.radius > 0)
            offset = AngleAxis(orbitDegrees_, vec3::up) * Vec3(0, orbit.height, -orbit.radius);
        else
            offset = followBinding == FollowBinding::World ? followOffset
                                                           : Heading(rotation(*target)) * followOffset;
        pose.position = position(*target) + offset;
    }
    if (const Transform* target = lookAt.get()) {
        const Vec3 point = position(*target) + Heading(rotation(*target)) * trackedObjectOffset;
        // Aims from the position already moved by the follow step, so that step has to come first.
        pose.rotation = Aim(pose.position, point, screenY, fieldOfView);
    }
    pose.viewOffset = bumper.offset();
    return pose;
}

void VirtualCamera::OnEnable() {
    orbitDegrees_ = orbit.startDegrees;
    bumper.Reset();
    // Has to run before Add: once registered, this camera could itself be the live one, and there
    // would be no other to take targets from.
    if (inheritTargets) InheritTargets();
    Engine::Current().System<CameraRegistry>().Add(*this);
}

void VirtualCamera::InheritTargets() {
    Camera* main = Camera::main();
    if (CameraBrain* brain = main ? main->GetComponent<CameraBrain>() : nullptr; brain && !brain->enabled()) {
        const Transform& eye = main->transform();
        // This object becomes the centre of its own orbit. Pose does not write the transform, so
        // the centre stays put while the camera circles it.
        transform().SetPosition(eye.position() + eye.forward() * orbit.radius);
        follow = transform();
        lookAt = transform();
        brain->SetEnabled(true);
        return;
    }
    const VirtualCamera* live = Engine::Current().System<CameraRegistry>().ActiveVirtualCamera();
    if (!live || live == this) return;
    // If the live camera has neither target, both become empty here and the pose falls back to
    // this object's own transform.
    const Ref<Transform> shown = live->lookAt ? live->lookAt : live->follow;
    follow = shown;
    lookAt = shown;
}

void VirtualCamera::Update() {
    const float dt = Time::unscaledDeltaTime();
    // Wrapping keeps the angle small, so float precision does not fade over a long orbit: 350 plus
    // 20 becomes 10.
    if (orbit.radius > 0) orbitDegrees_ = math::Fmod(orbitDegrees_ + orbit.degreesPerSecond * dt, 360.0f);
    bumper.Advance(dt);
}

void VirtualCamera::OnDisable() {
    if (auto* registry = Engine::Current().TrySystem<CameraRegistry>()) registry->Remove(*this);
}

} // namespace platform
