#include "app/play/PlayLoop.h"

#include "platform/audio/AudioSystem.h"
#include "platform/camera/GameScreen.h"
#include "platform/render/RenderPoint.h"
#include "platform/services/ServicesSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

using namespace platform;

namespace {

std::int64_t Microseconds(double seconds) {
    return std::llround(seconds * 1e6);
}

nlohmann::json FingerEventJson(const char* action, int finger, std::optional<Vec2> at = std::nullopt) {
    nlohmann::json e{{"action", action}, {"finger", finger}};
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

PlayLoop::PlayLoop(Session& session, window::Window& window, Screen& screen, InputRecord* record)
    : session_(session), window_(window), screen_(screen), record_(record),
      contextGeneration_(window.contextGeneration()), last_(Microseconds(window.Now())) {
    Engine& engine = session_.engine();
    auto device = window::OpenDevice(window_);
    device_ = device.get();
    engine.SetDevice(std::move(device));
    auto sound = std::make_unique<window::OpenAlAudio>();
    speakers_ = sound.get();
    engine.System<AudioSystem>().SetBackend(std::move(sound));
    events_.reserve(64);
    engine.System<render::RenderPoint>().draw = [this] {
        if (window_.contextLost()) return;
        if (window_.contextGeneration() != contextGeneration_) {
            contextGeneration_ = window_.contextGeneration();
            screen_.RebuildGpuObjects();
        }
        render::DrawList& list = screen_.Gather(session_.engine(), device_->Shake());
        adverts_.Draw(list);
        screen_.Draw(window_.framebuffer(), window_.viewport(), window_.worldScale());
    };
}

PlayLoop::~PlayLoop() {
    session_.engine().System<render::RenderPoint>().draw = nullptr;
}

bool PlayLoop::timeUp() const {
    return session_.options().seconds.has_value() && session_.finished();
}

bool PlayLoop::finished() const {
    return window_.closeRequested() || device_->quitRequested() || timeUp();
}

void PlayLoop::Apply(nlohmann::json event) {
    event["t"] = session_.engine().realTime();
    session_.RunAction(event);
    if (record_) record_->Add(std::move(event));
}

void PlayLoop::Finger(const FingerEvent& event) {
    session_.Finger(event);
    if (!record_) return;
    using Kind = FingerEvent::Kind;
    nlohmann::json e = event.kind == Kind::Up
                           ? FingerEventJson("finger_up", event.index)
                           : FingerEventJson(event.kind == Kind::Down ? "finger_down" : "finger_move",
                                             event.index, event.screenPosition);
    e["t"] = session_.engine().realTime();
    record_->Add(std::move(e));
}

// The game screen follows the window's shape; each change is an action, so a recording replays on the
// screen it was played on.
void PlayLoop::FollowScreen() {
    const ScreenShape shape = window_.fit().shape;
    if (shape == GameScreen::Current()) return;
    nlohmann::json e{{"action", "screen"}, {"width", shape.size.x}, {"height", shape.size.y}};
    const SafeInsets& s = shape.safe;
    if (s.left > 0 || s.right > 0 || s.bottom > 0 || s.top > 0)
        e["safe"] = {{"left", s.left}, {"right", s.right}, {"bottom", s.bottom}, {"top", s.top}};
    Apply(std::move(e));
}

void PlayLoop::FlushMove(int finger) {
    if (auto& m = moved_.at(std::size_t(finger)))
        Finger({FingerEvent::Kind::Move, finger, *std::exchange(m, std::nullopt)});
}

// While a full-screen advert covers the game, presses are the advert's; a finger already down in the game
// still goes up there. One move a frame per finger is all a frame can see; it is handed on before the
// finger's next press or lift, which must follow it.
void PlayLoop::Pointer(const window::PointerEvent& e) {
    using Kind = window::PointerEvent::Kind;
    const auto finger = std::size_t(e.finger);
    if (e.kind == Kind::Move) {
        if (down_.at(finger)) moved_.at(finger) = e.screen;
        return;
    }
    if (e.kind == Kind::Down && adverts_.coversScreen()) return;
    if (e.kind == Kind::Up && !down_.at(finger)) {
        if (auto action = adverts_.Tap(e.screen)) Apply(std::move(*action));
        return;
    }
    FlushMove(e.finger);
    down_.at(finger) = e.kind == Kind::Down;
    Finger({down_.at(finger) ? FingerEvent::Kind::Down : FingerEvent::Kind::Up, e.finger, e.screen});
}

// Input is handed on before the frame that sees it, at the real time the last frame reached: a timeline
// runs an event right after the frame that reaches its time, so sim hands it on at the same place.
double PlayLoop::Frame() {
    events_.clear();
    window_.PollEvents(events_);
    FollowScreen();
    for (const window::PointerEvent& e : events_)
        Pointer(e);
    for (int finger = 0; finger < window::kMaxPointers; ++finger)
        FlushMove(finger);

    const std::int64_t now = Microseconds(window_.Now());
    if (now - last_ < kShortestFrame) return double(kShortestFrame - (now - last_)) * 1e-6;
    const auto frame = std::int32_t(std::min<std::int64_t>(now - last_, kMaxCatchUp));
    last_ = now;
    Engine& engine = session_.engine();
    if (const auto* network = Adverts(engine))
        if (auto due = adverts_.Update(*network, engine.realTime())) Apply(std::move(*due));
    if (!timeUp()) {
        if (record_) record_->AddFrame(frame);
        session_.Step(double(frame) * 1e-6);
    }
    speakers_->Update();
    window_.Present();
    return 0;
}

} // namespace app
