/*
 * Supplies the timeline actions that act as a player: pressing, moving and lifting fingers, and
 * clicking a button by name. Each action works in two stages: a parser reads the JSON entry and
 * returns a closure holding the values, and that closure does the work when it is run. The finger
 * closures all go through ApplyFinger, which feeds the scripted finger source.
 */
#include "app/Simulation.h"
#include "platform/core/Timeline.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedFingerSource.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

platform::Vec2 ScreenPoint(const platform::JsonNode& e) {
    return {e["x"].AsFloat(), e["y"].AsFloat()};
}

// The bounds passed to AsInt are inclusive, hence the minus 1.
int FingerIndex(const platform::JsonNode& e) {
    return e["finger"].AsInt(0, platform::InputSystem::kMaxFingers - 1);
}

} // namespace

// The event is stamped with the engine's time at the moment of the call, so an Engine must be
// current.
void ApplyFinger(platform::ScriptedFingerSource& fingers, const platform::FingerEvent& event) {
    const double now = platform::Engine::Current().unscaledTime();
    switch (event.kind) {
    case platform::FingerEvent::Kind::Down:
        fingers.Down(now, event.index, event.screenPosition);
        break;
    case platform::FingerEvent::Kind::Move:
        fingers.Move(now, event.index, event.screenPosition);
        break;
    case platform::FingerEvent::Kind::Up:
        // The position carried by an Up event is ignored, which is why finger_up can pass {0, 0}.
        // The finger lifts where this source last had it, or where the input system has it if the
        // source knows no position.
        fingers.Up(now, event.index,
                   fingers.lastPosition(event.index)
                       .value_or(platform::InputSystem::Get().finger(event.index).screenPosition));
        break;
    }
}

// The closures keep a reference to the finger source, so it must outlive the registry and every
// action parsed from it.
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
            ApplyFinger(fingers, {platform::FingerEvent::Kind::Up, finger, {0, 0}});
        };
    });
    actions.Add("click", [](const platform::JsonNode& e) {
        e.OnlyKeys({"t", "action", "button"});
        const std::string button = e["button"].AsString();
        // The button is looked up when the action runs, not when it is parsed, so it may appear
        // later in the run. A miss is only logged.
        return [button] {
            if (!platform::UiSystem::Get().Click(button))
                platform::Log::Message("timeline: no active button \"" + button + "\" to click");
        };
    });
}

} // namespace app
