#include "app/Play.h"

#include "app/AdOverlay.h"
#include "app/InputRecord.h"
#include "app/LookFile.h"
#include "app/Screen.h"
#include "app/Session.h"
#include "content/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderPoint.h"
#include "platform/services/ServicesSystem.h"
#include "platform/window/DesktopDevice.h"
#include "platform/window/OpenAlAudio.h"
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

// The simulated advert network of the run, once the services exist.
const services::SimulatedAdNetwork* Adverts(Engine& engine) {
    auto* services = engine.TrySystem<services::ServicesSystem>();
    return services ? &services->local().ads() : nullptr;
}

} // namespace

nlohmann::json RunPlay(const SimOptions& sim, const PlayOptions& play) {
    Session session(sim, false);
    const auto window = window::OpenWindow({"numroll", play.width, play.height, true});
    return RunPlay(session, play, *window);
}

nlohmann::json RunPlay(Session& session, const PlayOptions& play, window::Window& display) {
    const SimOptions& sim = session.options();
    const bool timed = sim.seconds.has_value();
    Screen screen(LoadLook(sim.contentDir.value_or(content::BuiltInContentDir())), render::DefaultFontFile());
    Engine& engine = session.engine();
    auto device = std::make_unique<window::DesktopDevice>([&display] { return display.Now(); });
    window::DesktopDevice& desktop = *device;
    engine.SetDevice(std::move(device));
    auto sound = std::make_unique<window::OpenAlAudio>();
    window::OpenAlAudio& speakers = *sound;
    engine.System<AudioSystem>().SetBackend(std::move(sound));
    InputRecord record;
    AdOverlay adverts;

    // The engine steps in the fixed frame time of `sim`, as many steps as real time asks for; only the
    // last step of a displayed frame draws.
    bool drawThisStep = false;
    auto& point = engine.System<render::RenderPoint>();
    point.draw = [&] {
        if (!drawThisStep) return;
        render::DrawList& list = screen.Gather(engine, desktop.Shake());
        adverts.Draw(list);
        screen.Draw(display.framebuffer(), display.viewport());
    };

    std::vector<window::PointerEvent> events;
    events.reserve(64);
    const auto apply = [&](nlohmann::json event) {
        event["t"] = engine.unscaledTime();
        session.RunAction(event);
        record.Add(std::move(event));
    };
    // While a full-screen advert covers the game, presses are the advert's; a finger already down in the
    // game still goes up there.
    bool gameFinger = false;
    const auto pointer = [&](const window::PointerEvent& e, std::optional<Vec2>& moved) {
        using Kind = window::PointerEvent::Kind;
        if (e.kind == Kind::Move) {
            if (gameFinger) moved = e.screen; // one move a frame is all a frame can see
            return;
        }
        if (e.kind == Kind::Down && adverts.coversScreen()) return;
        if (e.kind == Kind::Up && !gameFinger) {
            if (auto action = adverts.Tap(e.screen)) apply(std::move(*action));
            return;
        }
        if (moved) apply(FingerEvent("finger_move", std::exchange(moved, std::nullopt)));
        gameFinger = e.kind == Kind::Down;
        apply(gameFinger ? FingerEvent("finger_down", e.screen) : FingerEvent("finger_up"));
    };

    double last = display.Now(), owed = 0;
    while (!display.closeRequested() && !desktop.quitRequested() && !(timed && session.finished())) {
        events.clear();
        display.PollEvents(events);
        std::optional<Vec2> moved;
        for (const window::PointerEvent& e : events)
            pointer(e, moved);
        if (moved) apply(FingerEvent("finger_move", moved));

        const double now = display.Now();
        owed += std::min(now - last, kMaxCatchUp);
        last = now;
        if (owed < sim.frameTime) {
            std::this_thread::sleep_for(std::chrono::duration<double>(sim.frameTime - owed));
            continue;
        }
        while (owed >= sim.frameTime && !(timed && session.finished())) {
            owed -= sim.frameTime;
            if (const auto* network = Adverts(engine))
                if (auto due = adverts.Update(*network, engine.unscaledTime())) apply(std::move(*due));
            drawThisStep = owed < sim.frameTime;
            session.Step(sim.frameTime);
        }
        speakers.Update();
        display.Present();
    }
    point.draw = nullptr;
    if (play.record) record.Write(*play.record, session.timelineFile());
    return session.Finish();
}

} // namespace app
