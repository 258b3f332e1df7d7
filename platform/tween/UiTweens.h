#pragma once
// Tweens of UI elements; the element is the tween's target.
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::tween {

Tween Fill(Image& image, float end, float duration);
Tween ColorTo(Image& image, Color end, float duration);
Tween ColorTo(Text& text, Color end, float duration);
// The alpha alone; r, g and b stay as they are while it runs.
Tween Fade(Image& image, float alpha, float duration);
Tween AnchorMove(RectTransform& rect, Vec2 end, float duration);
Tween AnchorMove(RectTransform& rect, Axis axis, float end, float duration); // X or Y
inline Tween AnchorMoveX(RectTransform& rect, float end, float duration) {
    return AnchorMove(rect, Axis::X, end, duration);
}
inline Tween AnchorMoveY(RectTransform& rect, float end, float duration) {
    return AnchorMove(rect, Axis::Y, end, duration);
}

} // namespace platform::tween
