#pragma once
// Turns a UI panel into pages swiped horizontally. While dragged the panel follows the finger; at the end
// of the drag a swipe of at least percentThreshold of the screen width turns one page in its direction
// (when there is one) and the panel settles on its page over `easing` seconds. The first two page dots
// show whether page 1 or 2 is current. Pages are one screen width apart on the panel's world x, which
// suits a screen-overlay canvas, where one unit is one pixel.
#include "platform/core/Engine.h"

#include <cstdint>
#include <vector>

namespace game {

// What a drag event of the UI carries, in screen pixels.
struct PointerEventData {
    platform::Vec2 position;      // where the pointer is now
    platform::Vec2 pressPosition; // where it went down
};

class PageSwiper : public platform::Behaviour<PageSwiper> {
public:
    float percentThreshold = 0.2f;
    float easing = 0.5f; // seconds of the settling move
    std::int32_t totalPages = 1;
    std::int32_t currentPage = 1; // 1-based
    std::vector<platform::Ref<platform::GameObject>> pageCircle;

    void Start() override;
    void OnDrag(const PointerEventData& data);
    void OnEndDrag(const PointerEventData& data);
    // Moves the panel from `startpos` to `endpos` along a smoothstep over `seconds`, one step a frame,
    // ending exactly on `endpos`.
    platform::Sequence SmoothMove(platform::Vec3 startpos, platform::Vec3 endpos, float seconds);

private:
    float ScreenWidth() const;
    void ShowPageDots();

    platform::Vec3 panelLocation{0, 0, 0};
};

} // namespace game
