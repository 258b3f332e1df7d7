#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraRegistry.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"

namespace platform {

VirtualCamera* CameraBrain::ActiveVirtualCamera() {
    auto* registry = Engine::Current().TrySystem<CameraRegistry>();
    return registry ? registry->ActiveVirtualCamera() : nullptr;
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
