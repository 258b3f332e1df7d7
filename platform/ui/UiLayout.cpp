/*
 * Works out where a UI element lies on the screen. PlaceOnScreen climbs the parents to the
 * outermost canvas; FrameOf then recurses up to that canvas and derives each rectangle from its
 * parent's on the way back. No result is kept, so each call uses the current anchors, scales and
 * screen size.
 */
#include "platform/ui/UiLayout.h"

#include "platform/camera/GameScreen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace platform {

namespace {

// A UI element's own coordinates: screen = offset + scale * local, with its rectangle in local terms.
struct Frame {
    Vec2 scale;
    Vec2 offset;
    Vec2 rectMin;
    Vec2 rectMax;
};

Frame FrameOf(const Transform& t, const Transform& root, Vec2 screen) {
    if (&t == &root) return {{1, 1}, {0, 0}, {0, 0}, screen};
    const Frame parent = FrameOf(*t.parent(), root, screen);
    if (const auto* safe = t.gameObject().GetComponent<SafeArea>(); safe && safe->enabled()) {
        const SafeInsets& inset = GameScreen::Current().safe;
        // Insets are in screen units and the rectangle in local ones: at a parent scale of 2, an
        // inset of 40 takes off 20.
        return {parent.scale, parent.offset, parent.rectMin + Vec2(inset.left, inset.bottom) / parent.scale,
                parent.rectMax - Vec2(inset.right, inset.top) / parent.scale};
    }
    const auto* r = t.gameObject().GetComponent<RectTransform>();
    if (!r) return parent;
    // In a parent 800 wide at scale 1, the default anchors, pivot and size give pivotAt 400 and a
    // rectangle from -50 to 50, so 350 to 450 on screen.
    const Vec2 anchorLow = parent.rectMin + r->anchorMin * (parent.rectMax - parent.rectMin);
    const Vec2 anchorHigh = parent.rectMin + r->anchorMax * (parent.rectMax - parent.rectMin);
    const Vec2 size = anchorHigh - anchorLow + r->sizeDelta;
    const Vec2 pivotAt = anchorLow + r->pivot * (anchorHigh - anchorLow) + r->anchoredPosition;
    const Vec2 scale = Vec2(t.localScale());
    return {parent.scale * scale, parent.offset + parent.scale * pivotAt, -r->pivot * size,
            (Vec2(1, 1) - r->pivot) * size};
}

} // namespace

std::optional<UiPlacement> PlaceOnScreen(const GameObject& object) {
    const Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const auto* canvas = t->gameObject().GetComponent<Canvas>()) {
            // One disabled canvas anywhere above hides the element, even when the outermost is
            // enabled.
            if (!canvas->enabled()) return std::nullopt;
            root = canvas;
        }
    if (!root) return std::nullopt;
    const Frame f = FrameOf(object.transform(), root->transform(), root->screenSize());
    const Vec2 a = f.offset + f.scale * f.rectMin;
    const Vec2 b = f.offset + f.scale * f.rectMax;
    // A negative scale swaps the corners, so they are sorted again.
    return UiPlacement{root, {glm::min(a, b), glm::max(a, b)}};
}

} // namespace platform
