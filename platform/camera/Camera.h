#pragma once
// A perspective camera: vertical field of view, clip planes and the screen it draws to. Screen points are
// pixels from the bottom-left corner; depths are distances along the camera's forward axis. On a screen
// narrower than the default 9:16 the camera keeps the default screen's width in view: it sees more above
// and below, never less to the sides.
#include "platform/camera/GameScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <optional>

namespace platform {

class Camera final : public Behaviour<Camera> {
public:
    static constexpr Vec2 kDefaultScreenSize = ScreenShape::kDefaultSize;
    static constexpr float kDefaultAspect = kDefaultScreenSize.x / kDefaultScreenSize.y;

    float fieldOfView = 60; // vertical, degrees, on a screen of the default shape or wider
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // The screen drawn to, in pixels: the game's screen unless one is fixed here.
    std::optional<Vec2> fixedScreenSize;
    // Off, the vertical field of view is kept on every shape (a picture of a given shape, not a screen).
    bool keepDefaultWidth = true;
    // Moves the picture only, in the camera's own axes: a bump shakes what is drawn while the camera that
    // fingers are measured through stays where it is, so feel never changes play. Screen points ignore it.
    Vec3 viewOffset{0, 0, 0};

    Vec2 screenSize() const { return fixedScreenSize ? *fixedScreenSize : GameScreen::Current().size; }
    float aspect() const {
        const Vec2 s = screenSize();
        return s.y > 0 ? s.x / s.y : 1.0f;
    }
    // The vertical field of view drawn with: `fieldOfView`, widened on a narrower screen so the
    // horizontal one stays that of the default shape.
    float verticalFieldOfView() const;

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
