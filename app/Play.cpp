#include "app/Play.h"

#include "app/InputRecord.h"
#include "app/LookFile.h"
#include "app/Screen.h"
#include "app/Session.h"
#include "content/Game.h"
#include "platform/render/RenderPoint.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace app {

using namespace platform;

namespace {

// The longest stretch of real time one displayed frame may catch up: a window that was paused or dragged
// goes on where it was instead of jumping.
constexpr double kMaxCatchUp = 0.1;

nlohmann::json FingerEvent(const char* action, std::optional<Vec2> at = std::nullopt) {
    nlohmann::json e{{"action", action}, {"finger", 0}};
    if (at) {
        e["x"] = at->x;
        e["y"] = at->y;
    }
    return e;
}

} // namespace

nlohmann::json RunPlay(const SimOptions& sim, const PlayOptions& play) {
    Session session(sim, false);
    const bool timed = sim.seconds.has_value();
    const auto window = window::OpenWindow({"numroll", play.width, play.height, true});
    Screen screen(LoadLook(sim.contentDir.value_or(content::BuiltInContentDir())), render::DefaultFontFile());
    InputRecord record;

    // The engine steps in the fixed frame time of `sim`, as many steps as real time asks for; only the
    // last step of a displayed frame draws.
    bool drawThisStep = false;
    auto& point = session.engine().System<render::RenderPoint>();
    point.draw = [&] {
        if (!drawThisStep) return;
        screen.Gather(session.engine());
        screen.Draw(window->framebuffer(), window->viewport());
    };

    std::vector<window::PointerEvent> events;
    events.reserve(64);
    const auto apply = [&](nlohmann::json event) {
        event["t"] = session.engine().unscaledTime();
        session.RunAction(event);
        record.Add(std::move(event));
    };
    double last = window->Now(), owed = 0;
    while (!window->closeRequested() && !(timed && session.finished())) {
        events.clear();
        window->PollEvents(events);
        std::optional<Vec2> moved;
        for (const window::PointerEvent& e : events) {
            if (e.kind == window::PointerEvent::Kind::Move) {
                moved = e.screen; // one move a frame is all a frame can see
                continue;
            }
            if (moved) apply(FingerEvent("finger_move", std::exchange(moved, std::nullopt)));
            apply(e.kind == window::PointerEvent::Kind::Down ? FingerEvent("finger_down", e.screen)
                                                             : FingerEvent("finger_up"));
        }
        if (moved) apply(FingerEvent("finger_move", moved));

        const double now = window->Now();
        owed += std::min(now - last, kMaxCatchUp);
        last = now;
        if (owed < sim.frameTime) {
            std::this_thread::sleep_for(std::chrono::duration<double>(sim.frameTime - owed));
            continue;
        }
        while (owed >= sim.frameTime && !(timed && session.finished())) {
            owed -= sim.frameTime;
            drawThisStep = owed < sim.frameTime;
            session.Step(sim.frameTime);
        }
        window->Present();
    }
    point.draw = nullptr;
    if (play.record) record.Write(*play.record, session.timelineFile());
    return session.Finish();
}

} // namespace app
