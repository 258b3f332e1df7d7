#include "platform/camera/Camera.h"

#include "platform/camera/CameraRegistry.h"
#include "platform/core/Engine.h"

#include <cmath>

namespace platform {

namespace {
}

Vec3 Camera::ScreenToWorldPoint(float x, float y, float distance) const {
    const float halfHeight = distance * std::tan(fieldOfView * 0.5f * kDegToRad);
    const float halfWidth = halfHeight * aspect();
    const Vec3 local{(2 * x / screenSize.x - 1) * halfWidth, (2 * y / screenSize.y - 1) * halfHeight,
                     distance};
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
    if (std::abs(local.z) < 1e-6f) return {screenSize.x * 0.5f, screenSize.y * 0.5f, local.z};
    const float ndcX = local.x / (local.z * tanHalf * aspect());
    const float ndcY = local.y / (local.z * tanHalf);
    return {(ndcX + 1) * 0.5f * screenSize.x, (ndcY + 1) * 0.5f * screenSize.y, local.z};
}

Camera* Camera::main() {
    auto* registry = Engine::Current().TrySystem<CameraRegistry>();
    return registry ? registry->MainCamera() : nullptr;
}

void Camera::OnEnable() {
    Engine::Current().System<CameraRegistry>().Add(*this);
}

void Camera::OnDisable() {
    if (auto* registry = Engine::Current().TrySystem<CameraRegistry>()) registry->Remove(*this);
}

} // namespace platform
