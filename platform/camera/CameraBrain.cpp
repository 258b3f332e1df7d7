#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraRegistry.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/DrawnPoses.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

VirtualCamera* CameraBrain::ActiveVirtualCamera() {
    auto* registry = Engine::Current().TrySystem<CameraRegistry>();
    return registry ? registry->ActiveVirtualCamera() : nullptr;
}

// The live camera's pose on the drawn targets, while the camera stands where the brain last put it (code
// that moved it since, such as a map's aim, is obeyed).
CameraPose CameraBrain::DrawnPose(const Camera& camera, const DrawnPoses* drawn) {
    const Transform& t = camera.transform();
    const auto* brain = camera.GetComponent<CameraBrain>();
    if (brain && brain->isActiveAndEnabled())
        if (const VirtualCamera* live = ActiveVirtualCamera()) {
            const CameraPose applied = live->Pose();
            if (glm::distance(applied.position, t.position()) < 1e-4f &&
                std::abs(glm::dot(applied.rotation, t.rotation())) > 1 - 1e-6f)
                return live->Pose(drawn);
        }
    return {drawn ? drawn->Position(t) : t.position(), drawn ? drawn->Rotation(t) : t.rotation(),
            camera.fieldOfView, camera.viewOffset};
}

// Where the camera stands now, as the brain would apply it.
CameraPose CameraBrain::Placed() const {
    const auto* camera = GetComponent<Camera>();
    return {transform().position(), transform().rotation(), camera ? camera->fieldOfView : 60.0f,
            camera ? camera->viewOffset : Vec3(0)};
}

void CameraBrain::LateUpdate() {
    VirtualCamera* live = ActiveVirtualCamera();
    if (!live) return;
    // A new live camera, or the live one told to follow or look at something else or given another lens,
    // is a new shot.
    const bool newShot = live != lastLive_.get() || live->follow.get() != lastFollow_.get() ||
                         live->lookAt.get() != lastLookAt_.get() || live->fieldOfView != lastFieldOfView_;
    if (newShot) {
        // The first live camera is cut to: there is no picture before it to ease from.
        if (hadLive_ && blendSeconds > 0) {
            blendFrom_ = Placed();
            blendElapsed_ = 0;
            blending_ = true;
        }
        lastLive_ = *live;
        lastFollow_ = live->follow;
        lastLookAt_ = live->lookAt;
        lastFieldOfView_ = live->fieldOfView;
        hadLive_ = true;
    }
    CameraPose pose = live->Pose();
    if (blending_) {
        blendElapsed_ += Time::unscaledDeltaTime();
        const float t = std::min(blendElapsed_ / blendSeconds, 1.0f);
        const float w = t * t * (3 - 2 * t);
        pose = {glm::mix(blendFrom_.position, pose.position, w),
                glm::slerp(blendFrom_.rotation, pose.rotation, w),
                glm::mix(blendFrom_.fieldOfView, pose.fieldOfView, w),
                glm::mix(blendFrom_.viewOffset, pose.viewOffset, w)};
        blending_ = t < 1;
    }
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    if (auto* camera = GetComponent<Camera>()) {
        camera->fieldOfView = pose.fieldOfView;
        camera->viewOffset = pose.viewOffset;
    }
}

} // namespace platform
