/*
 * Turns the events reported by the sources into a consistent state for each finger slot. Input
 * gathers the whole frame's events first, then Handle applies them one by one: the slot changes,
 * the event is recorded for the frame, and the subscribers are called last, so a handler already
 * sees the new state. A press or lift that contradicts its slot is logged and dropped, so accepted
 * downs and ups of one slot alternate.
 */
#include "platform/input/InputSystem.h"

#include <stdexcept>
#include <string>

namespace platform {

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    for (int i = 0; i < kMaxFingers; ++i)
        fingers_[std::size_t(i)].index = i;
    polled_.reserve(16);
    frameEvents_.reserve(16);
}

InputSystem& InputSystem::Get() {
    return Engine::Current().System<InputSystem>();
}

FingerSubscription InputSystem::OnFingerDown(const Component& owner, FingerHandler handler) {
    return handlers_->Add(FingerEvent::Kind::Down, owner, std::move(handler));
}

FingerSubscription InputSystem::OnFingerUp(const Component& owner, FingerHandler handler) {
    return handlers_->Add(FingerEvent::Kind::Up, owner, std::move(handler));
}

const Finger& InputSystem::finger(int index) const {
    if (index < 0 || index >= kMaxFingers)
        throw std::out_of_range("finger index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(kMaxFingers - 1));
    return fingers_[std::size_t(index)];
}

void InputSystem::Input() {
    polled_.clear();
    frameEvents_.clear();
    // Sources are polled in the order they were added, and their events are not merged by time.
    // Polling ends before handling starts, so an event that a handler adds to a source waits for
    // the next frame's poll.
    for (auto& source : sources_)
        source->Poll(engine_.unscaledTime(), polled_);
    for (const FingerEvent& event : polled_)
        Handle(event);
}

void InputSystem::Handle(const FingerEvent& event) {
    if (event.index < 0 || event.index >= kMaxFingers) {
        Log::Error("input: finger index " + std::to_string(event.index) + " is out of range; event ignored");
        return;
    }
    Finger& f = fingers_[std::size_t(event.index)];
    switch (event.kind) {
    case FingerEvent::Kind::Down:
        if (f.isDown) {
            Log::Error("input: finger " + std::to_string(f.index) + " went down while down; event ignored");
            return;
        }
        f.isDown = true;
        // The start position keeps the place of the press; later moves and the lift change only
        // screenPosition.
        f.screenPosition = f.startScreenPosition = event.screenPosition;
        frameEvents_.push_back(event);
        handlers_->Dispatch(engine_, FingerEvent::Kind::Down, f);
        return;
    case FingerEvent::Kind::Move:
        if (f.isDown) f.screenPosition = event.screenPosition; // a hovering pointer moves no finger
        return;
    case FingerEvent::Kind::Up:
        if (!f.isDown) {
            Log::Error("input: finger " + std::to_string(f.index) + " went up while up; event ignored");
            return;
        }
        f.isDown = false;
        f.screenPosition = event.screenPosition;
        frameEvents_.push_back(event);
        handlers_->Dispatch(engine_, FingerEvent::Kind::Up, f);
        return;
    }
}

} // namespace platform
