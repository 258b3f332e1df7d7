/*
 * Turns timeline events into calls on the engine. Each registered parser checks an event's keys
 * and reads its values, then returns a closure that carries them and does the work when it is run,
 * so a malformed event is found before its action has any effect. The finger closures go through
 * ApplyFinger, which live input calls as well. They hold `fingers` by reference, so the source
 * must outlive them.
 */
#include "app/run/Simulation.h"
#include "platform/camera/GameScreen.h"
#include "platform/core/Timeline.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedFingerSource.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

platform::Vec2 ScreenPoint(const platform::JsonNode& e) {
    return {e["x"].AsFloat(), e["y"].AsFloat()};
}

int FingerIndex(const platform::JsonNode& e) {
    return e["finger"].AsInt(0, platform::InputSystem::kMaxFingers - 1);
}

constexpr double kLongestSide = 100'000; // game pixels

// The game screen a session was played on: its size and safe insets in game pixels.
platform::ScreenShape ScreenShapeOf(const platform::JsonNode& e) {
    e.OnlyKeys({"t", "action", "width", "height", "safe"});
    platform::ScreenShape shape;
    const auto length = [](const platform::JsonNode& n, double most) { return float(n.AsNumber(0, most)); };
    shape.size = {length(e["width"], kLongestSide), length(e["height"], kLongestSide)};
    // The range above starts at 0, so a side of 0.5 gets through it and has to be stopped here.
    if (shape.size.x < 1 || shape.size.y < 1) e.Fail("expected a screen of at least one pixel each way");
    if (e.Has("safe")) {
        const platform::JsonNode s = e["safe"];
        s.OnlyKeys({"left", "right", "bottom", "top"});
        // Each inset is limited by the side it is measured along: on a screen of 1080 by 1920,
        // left goes up to 1080 and bottom up to 1920. Without "safe" the shape keeps its default
        // insets.
        shape.safe = {length(s["left"], shape.size.x), length(s["right"], shape.size.x),
                      length(s["bottom"], shape.size.y), length(s["top"], shape.size.y)};
    }
    return shape;
}

} // namespace

void ApplyFinger(platform::ScriptedFingerSource& fingers, const platform::FingerEvent& event) {
    // The time comes from the engine's clock at the moment of the call, not from the event's "t",
    // so scripted and live fingers are stamped alike.
    const double now = platform::Engine::Current().unscaledTime();
    switch (event.kind) {
    case platform::FingerEvent::Kind::Down:
        fingers.Down(now, event.index, event.screenPosition);
        break;
    case platform::FingerEvent::Kind::Move:
        fingers.Move(now, event.index, event.screenPosition);
        break;
    case platform::FingerEvent::Kind::Up:
        // A lift carries no position of its own. It takes the last one this source holds for the
        // finger, or the input system's when the source has none.
        fingers.Up(now, event.index,
                   fingers.lastPosition(event.index)
                       .value_or(platform::InputSystem::Get().finger(event.index).screenPosition));
        break;
    }
}

void AddEngineActions(platform::ActionRegistry& actions, platform::ScriptedFingerSource& fingers) {
    actions.Add("finger_down", [&fingers](const platform::JsonNode& e) {
        e.OnlyKeys({"t", "action", "finger", "x", "y"});
        const int finger = FingerIndex(e);
        const platform::Vec2 at = ScreenPoint(e);
        return [&fingers, finger, at] {
            ApplyFinger(fingers, {platform::FingerEvent::Kind::Down, finger, at});
        };
    });
    actions.Add("finger_move", [&fingers](const platform::JsonNode& e) {
        e.OnlyKeys({"t", "action", "finger", "x", "y"});
        const int finger = FingerIndex(e);
        const platform::Vec2 at = ScreenPoint(e);
        return [&fingers, finger, at] {
            ApplyFinger(fingers, {platform::FingerEvent::Kind::Move, finger, at});
        };
    });
    actions.Add("finger_up", [&fingers](const platform::JsonNode& e) {
        e.OnlyKeys({"t", "action", "finger"});
        const int finger = FingerIndex(e);
        return [&fingers, finger] {
            // The zero point only fills the field: ApplyFinger does not read the position of a
            // lift.
            ApplyFinger(fingers, {platform::FingerEvent::Kind::Up, finger, {0, 0}});
        };
    });
    actions.Add("screen", [](const platform::JsonNode& e) {
        const platform::ScreenShape shape = ScreenShapeOf(e);
        return [shape] { platform::Engine::Current().System<platform::GameScreen>().shape = shape; };
    });
    actions.Add("click", [](const platform::JsonNode& e) {
        e.OnlyKeys({"t", "action", "button"});
        const std::string button = e["button"].AsString();
        return [button] {
            // A button that cannot be clicked is logged and the run goes on.
            if (!platform::UiSystem::Get().Click(button))
                platform::Log::Message("timeline: no active button \"" + button + "\" to click");
        };
    });
}

} // namespace app
