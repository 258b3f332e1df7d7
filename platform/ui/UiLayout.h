#pragma once
// Screen rectangles of UI elements, computed through the RectTransforms from the element up to its root
// canvas (the topmost Canvas above it). An object without a RectTransform takes its parent's rectangle;
// one with a SafeArea takes its parent's less the screen's safe insets.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

#include <optional>

namespace platform {

class Canvas;

struct ScreenRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    // Half-open, so an element scaled to zero width or height holds no point.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

struct UiPlacement {
    const Canvas* canvas; // the root canvas
    ScreenRect rect;
};

// Where `object` is on screen; nullopt when it is under no canvas or under a disabled one.
std::optional<UiPlacement> PlaceOnScreen(const GameObject& object);

} // namespace platform
