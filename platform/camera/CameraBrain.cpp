#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraRegistry.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/DrawnPoses.h"
#include "platform/core/Engine.h"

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

void CameraBrain::LateUpdate() {
    const VirtualCamera* live = ActiveVirtualCamera();
    if (!live) return;
    const CameraPose pose = live->Pose();
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    if (auto* camera = GetComponent<Camera>()) {
        camera->fieldOfView = pose.fieldOfView;
        camera->viewOffset = pose.viewOffset;
    }
}

} // namespace platform
