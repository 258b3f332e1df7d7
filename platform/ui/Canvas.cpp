/*
 * Picks the screen a canvas covers, ranks canvases by which is drawn on top, and keeps the set of
 * active ones current through the enable, disable and destroy callbacks.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/ActiveSet.h"

namespace platform {

namespace {
std::uint64_t NextCreationOrder() {
    static std::uint64_t next = 0;
    return next++;
}
} // namespace

Canvas::Canvas() : creationOrder_(NextCreationOrder()) {}

// A copy takes a fresh creation number instead of the source's, so it ranks above the source when
// mode and sorting order are equal.
Canvas::Canvas(const Canvas& other)
    : Behaviour(other), renderMode(other.renderMode), worldCamera(other.worldCamera),
      planeDistance(other.planeDistance), sortingOrder(other.sortingOrder),
      creationOrder_(NextCreationOrder()) {}

Vec2 Canvas::screenSize() const {
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) return worldCamera->screenSize();
    if (const Camera* main = Camera::main()) return main->screenSize();
    return GameScreen::Current().size;
}

bool Canvas::IsAbove(const Canvas& other) const {
    auto overlay = [](const Canvas& c) {
        return c.renderMode == RenderMode::ScreenSpaceOverlay || !c.worldCamera;
    };
    if (overlay(*this) != overlay(other)) return overlay(*this);
    if (sortingOrder != other.sortingOrder) return sortingOrder > other.sortingOrder;
    // The numbers differ between canvases, so two distinct ones never tie.
    return creationOrder_ > other.creationOrder_;
}

void Canvas::OnEnable() {
    ActiveSet<Canvas>::Join(*this);
}
void Canvas::OnDisable() {
    ActiveSet<Canvas>::Leave(*this);
}
void Canvas::OnDestroy() {
    ActiveSet<Canvas>::Leave(*this);
}

} // namespace platform
