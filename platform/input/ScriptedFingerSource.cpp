/*
 * Keeps a timeline sorted by time, with next_ as the boundary between events already handed out
 * and those still waiting. Add inserts only at or after that boundary and Poll only moves it
 * forward, so an added event is reported once.
 */
#include "platform/input/ScriptedFingerSource.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {

void ScriptedFingerSource::Add(double time, FingerEvent event) {
    if (event.index < 0 || event.index >= InputSystem::kMaxFingers)
        throw std::invalid_argument("scripted finger event: finger index " + std::to_string(event.index) +
                                    " is outside 0.." + std::to_string(InputSystem::kMaxFingers - 1));
    // A NaN would break the ordering that the binary search below relies on.
    if (!std::isfinite(time)) throw std::invalid_argument("scripted finger event: time is not a number");
    // Focus is judged when the event is added, not at its scheduled time. A dropped event leaves
    // lastPosition unchanged too.
    if (const Engine* engine = Engine::TryCurrent();
        engine && !engine->hasFocus() && event.kind != FingerEvent::Kind::Up) {
        if (event.kind == FingerEvent::Kind::Down)
            Log::Message("finger " + std::to_string(event.index) +
                         " pressed while a full-screen advert has the focus: the game does not get it");
        return;
    }
    // Insert after every event at the same or an earlier time, but never before what was already polled.
    auto at = std::upper_bound(events_.begin() + std::ptrdiff_t(next_), events_.end(), time,
                               [](double t, const Timed& e) { return t < e.time; });
    // With waiting times 1, 2 and 3, a new event at 2 goes just before 3. One older than all
    // waiting events goes to next_ and comes out first.
    events_.insert(at, {time, event});
    if (last_.size() <= std::size_t(event.index)) last_.resize(std::size_t(event.index) + 1);
    last_[std::size_t(event.index)] = event.screenPosition;
}

std::optional<Vec2> ScriptedFingerSource::lastPosition(int index) const {
    return index >= 0 && std::size_t(index) < last_.size() ? last_[std::size_t(index)] : std::nullopt;
}

void ScriptedFingerSource::Poll(double now, std::vector<FingerEvent>& out) {
    // The small tolerance keeps rounding in the summed frame time from delaying an event by a
    // frame.
    while (next_ < events_.size() && events_[next_].time <= now + 1e-9)
        out.push_back(events_[next_++].event);
}

} // namespace platform
