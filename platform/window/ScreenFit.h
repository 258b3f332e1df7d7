#pragma once
// Where the game's screen goes on a real screen, and points between the two. A portrait shape from 9:16
// to 9:21 is filled: the game screen is 1080 game pixels wide and as tall as the shape makes it. A wider
// shape (a tablet, a landscape window) shows the 9:16 screen between bars at the sides, a taller one the
// 9:21 screen between bars above and below, so the play area is always whole.
#include "platform/camera/GameScreen.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace platform::window {

struct ScreenFit {
    render::Viewport viewport; // the game screen's part of the framebuffer
    ScreenShape shape;         // its size and safe area in game pixels
};

// The fit for a framebuffer of `width` × `height` whose system keeps `insets` (framebuffer pixels from
// each edge) for itself; the insets that fall on the bars are dropped.
ScreenFit FitScreen(int width, int height, SafeInsets insets = {});

// A framebuffer point (pixels from the top left) as a point of the game screen, clamped to its edges.
Vec2 ToGameScreen(Vec2 framebufferPoint, int framebufferHeight, const ScreenFit& fit);
// A point of the game screen as a framebuffer point (pixels from the top left).
Vec2 ToFramebuffer(Vec2 gamePoint, int framebufferHeight, const ScreenFit& fit);

} // namespace platform::window
