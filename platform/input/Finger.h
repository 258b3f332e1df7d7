#pragma once
// One finger (or the mouse pointer) on the screen, in pixels from the bottom-left corner.
#include "platform/core/Math.h"

namespace platform {

class Camera;

struct Finger {
    int index = 0;
    bool isDown = false;
    Vec2 screenPosition{0, 0};
    Vec2 startScreenPosition{0, 0}; // where it went down

    // The world point under the finger, `distance` in front of `camera`.
    Vec3 GetWorldPosition(float distance, const Camera& camera) const;
    Vec3 GetStartWorldPosition(float distance, const Camera& camera) const;
};

} // namespace platform
