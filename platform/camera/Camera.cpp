/*
 * Converts between world points and screen pixels, and keeps the camera registered while it is
 * enabled. Both conversions use the camera's transform and the tangent of half its field of view,
 * with the same widening on narrow screens, so a change to one needs its counterpart in the other.
 */
#include "platform/camera/Camera.h"

#include "platform/camera/CameraRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PortableMath.h"

#include <cmath>

namespace platform {

float Camera::verticalFieldOfView() const {
    const float a = aspect();
    // The default shape and wider draw with the given angle exactly, so headless runs never change.
    if (!keepDefaultWidth || a >= kDefaultAspect) return fieldOfView;
    // At 60 degrees on a 9:21 screen, tan 30 = 0.577 grows by 0.5625 / 0.4286 to 0.758, which
    // gives about 74.3 degrees.
    const float tanHalf = math::Tan(fieldOfView * 0.5f * kDegToRad) * kDefaultAspect / a;
    return 2 * math::Atan(tanHalf) / kDegToRad;
}

Vec3 Camera::ScreenToWorldPoint(float x, float y, float distance) const {
    const Vec2 screen = screenSize();
    const float a = aspect();
    // As the default screen has it, for runs that repeat bit for bit: the height first, the width from it.
    const float tanHalf = math::Tan(fieldOfView * 0.5f * kDegToRad);
    float halfHeight = distance * tanHalf, halfWidth = halfHeight * a;
    if (keepDefaultWidth && a < kDefaultAspect) {
        // The width comes from the default shape and the height follows from it: at distance 10,
        // 60 degrees and 9:21, the half width is 3.25 and the half height rises from 5.77 to 7.58.
        halfWidth = halfHeight * kDefaultAspect;
        halfHeight = halfWidth / a;
    }
    const Vec3 local{(2 * x / screen.x - 1) * halfWidth, (2 * y / screen.y - 1) * halfHeight, distance};
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const Vec2 screen = screenSize();
    const float a = aspect();
    // A point in the camera's own plane has no projection; the screen centre stands in for a
    // division by almost zero.
    if (std::abs(local.z) < 1e-6f) return {screen.x * 0.5f, screen.y * 0.5f, local.z};
    const float tanHalf = math::Tan(fieldOfView * 0.5f * kDegToRad);
    // Behind the camera the negative depth mirrors both coordinates, so callers need the returned
    // depth to tell such points apart.
    float ndcX = local.x / (local.z * tanHalf * a);
    float ndcY = local.y / (local.z * tanHalf);
    if (keepDefaultWidth && a < kDefaultAspect) {
        const float halfWidth = tanHalf * kDefaultAspect;
        ndcX = local.x / (local.z * halfWidth);
        ndcY = local.y / (local.z * halfWidth / a);
    }
    return {(ndcX + 1) * 0.5f * screen.x, (ndcY + 1) * 0.5f * screen.y, local.z};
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
