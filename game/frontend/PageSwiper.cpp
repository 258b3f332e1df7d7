/*
 * Treats panelLocation as the resting place of the current page: drags are drawn as an offset from
 * it, and a page turn moves it by one screen width. The end of a drag starts a smooth move to the
 * resting place, whether or not the page changed.
 */
#include "game/frontend/PageSwiper.h"

#include "platform/camera/Camera.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"

#include <cmath>

namespace game {

using platform::Vec3;

void PageSwiper::Start() {
    panelLocation = transform().position();
}

void PageSwiper::OnDrag(const PointerEventData& data) {
    const float difference = data.pressPosition.x - data.position.x;
    transform().SetPosition(panelLocation - Vec3(difference, 0, 0));
}

void PageSwiper::OnEndDrag(const PointerEventData& data) {
    const float width = ScreenWidth();
    const float percentage = (data.pressPosition.x - data.position.x) / width;
    // With a width of 1000, a press at 800 and a release at 500 give 0.3, which passes a threshold
    // of 0.2: the next page is chosen and target.x drops by 1000. On the last page target stays
    // unchanged and the panel slides back.
    if (std::abs(percentage) >= percentThreshold) {
        Vec3 target = panelLocation;
        if (percentage > 0 && currentPage < totalPages) {
            ++currentPage;
            target.x -= width;
        } else if (percentage < 0 && currentPage > 1) {
            --currentPage;
            target.x += width;
        }
        StartSequence(SmoothMove(transform().position(), target, easing));
        // This is updated at once, not when the move ends, so a new drag is measured from the new
        // page.
        panelLocation = target;
    } else {
        StartSequence(SmoothMove(transform().position(), panelLocation, easing));
    }
    ShowPageDots();
}

void PageSwiper::ShowPageDots() {
    if (currentPage == 2) {
        pageCircle.at(0)->SetActive(false);
        pageCircle.at(1)->SetActive(true);
    } else if (currentPage == 1) {
        pageCircle.at(0)->SetActive(true);
        pageCircle.at(1)->SetActive(false);
    }
}

platform::Sequence PageSwiper::SmoothMove(Vec3 startpos, Vec3 endpos, float seconds) {
    float t = 0;
    do {
        t += platform::Time::deltaTime() / seconds;
        // The last step usually overshoots, say t = 1.02; the clamp makes it 1, which lands on
        // endpos.
        const float u = platform::Clamp01(t);
        transform().SetPosition(startpos + (endpos - startpos) * (u * u * (3 - 2 * u)));
        co_await platform::NextFrame();
    } while (t <= 1);
}

// The screen of the canvas the panel is on, else that of the main camera.
float PageSwiper::ScreenWidth() const {
    if (const auto* canvas = GetComponentInParent<platform::Canvas>()) return canvas->screenSize().x;
    if (const auto* camera = platform::Camera::main()) return camera->screenSize().x;
    return platform::GameScreen::Current().size.x;
}

} // namespace game
