/*
 * Tracks enabled cameras and picks the main and the live one by scanning on request. The pointers
 * are not owned, so a camera must be removed before it is destroyed.
 */
#include "platform/camera/CameraRegistry.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"

#include <algorithm>

namespace platform {

void CameraRegistry::Add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

void CameraRegistry::Add(VirtualCamera& camera) {
    // Removing first avoids a second entry and gives the camera a new number, so adding it again
    // makes it the latest among equals.
    Remove(camera);
    virtualCameras_.push_back({&camera, enableCount_++});
}

void CameraRegistry::Remove(VirtualCamera& camera) {
    std::erase_if(virtualCameras_, [&](const Entry& e) { return e.camera == &camera; });
}

Camera* CameraRegistry::MainCamera() const {
    for (Camera* camera : cameras_)
        if (camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

VirtualCamera* CameraRegistry::ActiveVirtualCamera() const {
    const Entry* best = nullptr;
    // With priorities 10, 10 and 5 enabled in that order, the second wins. Enable numbers are
    // unique, so no tie remains.
    for (const Entry& e : virtualCameras_)
        if (!best || e.camera->priority > best->camera->priority ||
            (e.camera->priority == best->camera->priority && e.enabledAt > best->enabledAt))
            best = &e;
    return best ? best->camera : nullptr;
}

} // namespace platform
