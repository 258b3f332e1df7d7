#pragma once
// Placement of a UI element inside its parent's rectangle. The anchors are fractions of the parent's
// rectangle; with equal anchors sizeDelta is the size, otherwise it is added to the anchored span. The
// pivot, a fraction of the element's own rectangle, sits at the anchor point (the pivot's place between
// the anchors) plus anchoredPosition. The object's Transform contributes its local x/y scale, about the
// pivot, to the element and everything under it; its local position and rotation are not used.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class RectTransform final : public Behaviour<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Anchors (0,0)-(1,1) with no margin: the element fills its parent.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

} // namespace platform
