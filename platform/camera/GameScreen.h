#pragma once
// The game's screen as the scene sees it: its size in game pixels and the safe area inside it. The game
// is laid out on the 1080 × 1920 portrait screen; a real screen that is taller (up to 9:21) is as wide in
// game pixels and taller, so cameras show more above and below and the UI's anchors follow its edges.
// Headless runs keep the default screen. The window sets it before each step from the real screen.
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace platform {

// How far the system keeps UI from each edge (a notch, a camera hole, a home indicator), in game pixels.
struct SafeInsets {
    float left = 0, right = 0, bottom = 0, top = 0;
    bool operator==(const SafeInsets&) const = default;
};

struct ScreenShape {
    static constexpr Vec2 kDefaultSize{1080, 1920};

    Vec2 size = kDefaultSize;
    SafeInsets safe;

    // The safe area as a rectangle from the bottom left.
    Vec2 safeMin() const { return {safe.left, safe.bottom}; }
    Vec2 safeMax() const { return {size.x - safe.right, size.y - safe.top}; }
    bool operator==(const ScreenShape&) const = default;
};

class GameScreen final : public EngineSystem {
public:
    explicit GameScreen(Engine&) {}
    ScreenShape shape;

    // The current engine's screen; the default portrait screen where none was set.
    static const ScreenShape& Current();
};

} // namespace platform
