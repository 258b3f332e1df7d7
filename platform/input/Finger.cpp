/*
 * Turns a finger's current or starting pixel into a world point through the given camera, which
 * receives the distance unchanged.
 */
#include "platform/input/Finger.h"

#include "platform/camera/Camera.h"

namespace platform {

Vec3 Finger::GetWorldPosition(float distance, const Camera& camera) const {
    return camera.ScreenToWorldPoint(screenPosition.x, screenPosition.y, distance);
}

Vec3 Finger::GetStartWorldPosition(float distance, const Camera& camera) const {
    return camera.ScreenToWorldPoint(startScreenPosition.x, startScreenPosition.y, distance);
}

} // namespace platform
