/*
 * Centres a screen of fixed proportions in a framebuffer, and maps framebuffer points back onto
 * that screen.
 */
#include "platform/window/Window.h"

#include <algorithm>
#include <cmath>

namespace platform::window {

render::Viewport Letterbox(int width, int height, Vec2 screen) {
    const float aspect = screen.x / screen.y;
    int w = width, h = int(std::lround(float(width) / aspect));
    // Full width is tried first. A 1080 × 1920 screen in a 1920 × 1080 framebuffer would need 3413
    // rows, so the height becomes 1080, the width 608 and the left bar 656.
    if (h > height) {
        h = height;
        w = int(std::lround(float(height) * aspect));
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
}

Vec2 ToGameScreen(Vec2 framebufferPoint, int framebufferHeight, const render::Viewport& viewport,
                  Vec2 screen) {
    if (viewport.width <= 0 || viewport.height <= 0) return {0, 0};
    // Framebuffer points count down from the top, the viewport and the game screen up from the
    // bottom.
    const float fromBottom = float(framebufferHeight) - framebufferPoint.y;
    const float x = (framebufferPoint.x - float(viewport.x)) / float(viewport.width) * screen.x;
    const float y = (fromBottom - float(viewport.y)) / float(viewport.height) * screen.y;
    return {std::clamp(x, 0.0f, screen.x), std::clamp(y, 0.0f, screen.y)};
}

} // namespace platform::window
