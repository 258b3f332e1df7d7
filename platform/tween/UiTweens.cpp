/*
 * Builds the UI tweens on the To overloads that take an owner, passing the element itself, so a
 * tween dies with the element its accessors refer to.
 */
#include "platform/tween/UiTweens.h"

#include <stdexcept>

namespace platform::tween {

Tween Fill(Image& image, float end, float duration) {
    return To(
        image, [&image] { return image.fillAmount(); }, [&image](float v) { image.SetFillAmount(v); }, end,
        duration);
}

Tween ColorTo(Image& image, Color end, float duration) {
    return To(
        image, [&image] { return image.color; }, [&image](Color c) { image.color = c; }, end, duration);
}

Tween ColorTo(Text& text, Color end, float duration) {
    return To(
        text, [&text] { return text.color; }, [&text](Color c) { text.color = c; }, end, duration);
}

Tween Fade(Image& image, float alpha, float duration) {
    // A ColorTo on the same image writes alpha too, so the two compete if they run together.
    return To(
        image, [&image] { return image.color.a; }, [&image](float a) { image.color.a = a; }, alpha, duration);
}

Tween AnchorMove(RectTransform& rect, Vec2 end, float duration) {
    return To(
        rect, [&rect] { return rect.anchoredPosition; }, [&rect](Vec2 p) { rect.anchoredPosition = p; }, end,
        duration);
}

Tween AnchorMove(RectTransform& rect, Axis axis, float end, float duration) {
    // Thrown before any tween is created; Z would give index 2, past the two components of a Vec2.
    if (axis == Axis::Z) throw std::invalid_argument("an anchored position has no z axis");
    const int i = int(axis);
    return To(
        rect, [&rect, i] { return rect.anchoredPosition[i]; },
        [&rect, i](float v) { rect.anchoredPosition[i] = v; }, end, duration);
}

} // namespace platform::tween
