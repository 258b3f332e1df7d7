/*
 * Computes the viewport and game-pixel shape for a framebuffer, then uses that one result to map
 * points either way. Both mappings flip the vertical axis, since framebuffer points count from the
 * top while viewports and game points count from the bottom. They must be given the framebuffer
 * height the fit was made for.
 */
#include "platform/window/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace platform::window {

namespace {
constexpr Vec2 kDefaultShapeSize = ScreenShape::kDefaultSize;
constexpr float kWidestFilled = kDefaultShapeSize.x / kDefaultShapeSize.y; // 9:16
constexpr float kTallestFilled = 9.0f / 21.0f;
} // namespace

ScreenFit FitScreen(int width, int height, SafeInsets insets) {
    // At least one pixel each way, so a minimised window of size 0 causes no division by zero.
    ScreenFit fit{{0, 0, std::max(width, 1), std::max(height, 1)}, {}};
    render::Viewport& v = fit.viewport;
    // A 1080 × 2640 framebuffer is taller than 9:21, so the height becomes 2520 with bars of 60
    // above and below.
    const float aspect = float(v.width) / float(v.height);
    if (aspect > kWidestFilled)
        v.width = std::max(1, int(std::lround(float(v.height) * kWidestFilled)));
    else if (aspect < kTallestFilled)
        v.height = std::max(1, int(std::lround(float(v.width) / kTallestFilled)));
    v.x = (width - v.width) / 2;
    v.y = (height - v.height) / 2;
    // Pillarboxed, the game screen is the default one exactly; otherwise it is as tall as its shape.
    if (aspect <= kWidestFilled) fit.shape.size.y = kDefaultShapeSize.x * float(v.height) / float(v.width);
    // Game pixels per framebuffer pixel; the same factor serves both axes because the shape
    // follows the viewport's proportions.
    const float scale = kDefaultShapeSize.x / float(v.width);
    const float below = float(v.y), above = float(height - v.y - v.height);
    const float left = float(v.x), right = float(width - v.x - v.width);
    // Only the part of an inset reaching past its bar counts: a top inset of 100 over a bar of 60
    // leaves 40, then scaled to game pixels.
    fit.shape.safe = {
        std::max(0.0f, insets.left - left) * scale, std::max(0.0f, insets.right - right) * scale,
        std::max(0.0f, insets.bottom - below) * scale, std::max(0.0f, insets.top - above) * scale};
    return fit;
}

Vec2 ToGameScreen(Vec2 framebufferPoint, int framebufferHeight, const ScreenFit& fit) {
    const render::Viewport& v = fit.viewport;
    const Vec2 size = fit.shape.size;
    if (v.width <= 0 || v.height <= 0) return {0, 0};
    const float fromBottom = float(framebufferHeight) - framebufferPoint.y;
    const float x = (framebufferPoint.x - float(v.x)) / float(v.width) * size.x;
    const float y = (fromBottom - float(v.y)) / float(v.height) * size.y;
    // A pointer on a bar lands on the nearest edge of the game screen instead of outside it.
    return {std::clamp(x, 0.0f, size.x), std::clamp(y, 0.0f, size.y)};
}

// Reverses ToGameScreen but does not clamp, so points outside the game screen stay outside the
// viewport.
Vec2 ToFramebuffer(Vec2 gamePoint, int framebufferHeight, const ScreenFit& fit) {
    const render::Viewport& v = fit.viewport;
    const Vec2 size = fit.shape.size;
    const float x = float(v.x) + gamePoint.x / size.x * float(v.width);
    const float fromBottom = float(v.y) + gamePoint.y / size.y * float(v.height);
    return {x, float(framebufferHeight) - fromBottom};
}

} // namespace platform::window
