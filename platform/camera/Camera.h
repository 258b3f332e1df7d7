#pragma once
// A perspective camera: vertical field of view, clip planes and the screen it draws to. Screen points are
// pixels from the bottom-left corner; depths are distances along the camera's forward axis.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Camera final : public Behaviour<Camera> {
public:
    static constexpr Vec2 kDefaultScreenSize{1080, 1920};

    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Vec2 screenSize = kDefaultScreenSize; // pixels
    // Moves the picture only, in the camera's own axes: a bump shakes what is drawn while the camera that
    // fingers are measured through stays where it is, so feel never changes play. Screen points ignore it.
    Vec3 viewOffset{0, 0, 0};

    float aspect() const { return screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f; }

    // The world point seen at screen pixel (x, y), `distance` in front of the camera (along its forward).
    Vec3 ScreenToWorldPoint(float x, float y, float distance) const;
    // (pixel x, pixel y, depth along forward) of a world point; depth is negative behind the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // The first enabled camera (in enabling order) whose object is tagged "MainCamera", or nullptr.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
