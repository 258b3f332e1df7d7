/*
 * Turns a JSON script into time-sorted steps and plays them back through a cursor. Parsing asks
 * the registry for each event's action and stores the closure it returns, so running a step later
 * needs no JSON. RunDue moves the cursor forward only, so a step is started at most once.
 */
#include "platform/core/Timeline.h"

#include <algorithm>

namespace platform {

std::function<void()> ActionRegistry::Parse(const std::string& name, const JsonNode& event) const {
    auto it = parsers_.find(name);
    if (it == parsers_.end())
        event["action"].Fail("unknown action \"" + name + "\" (known: " + Names() + ")");
    // Relies on Fail not returning above, since the iterator would otherwise be the end of the
    // map.
    return it->second(event);
}

std::string ActionRegistry::Names() const {
    std::string names;
    for (auto& [name, _] : parsers_)
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

Timeline Timeline::Load(const std::filesystem::path& file, const ActionRegistry& actions) {
    return Parse(LoadJsonFile(file), actions);
}

Timeline Timeline::Parse(const JsonNode& root, const ActionRegistry& actions) {
    root.OnlyKeys({"events", "frameMicroseconds"});
    const JsonNode events = root["events"];
    Timeline timeline;
    if (root.Has("frameMicroseconds")) {
        const JsonNode frames = root["frameMicroseconds"];
        const std::size_t count = frames.SizeAtMost(kMaxFrames);
        timeline.frames_.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            timeline.frames_.push_back(frames.at(i).AsInt(1, kMaxFrameMicroseconds));
    }
    const std::size_t count = events.SizeAtMost(kMaxEvents);
    for (std::size_t i = 0; i < count; ++i) {
        const JsonNode event = events.at(i);
        const double time = event["t"].AsNumber(0, 1e7);
        const std::string action = event["action"].AsString();
        timeline.steps_.push_back({time, action, actions.Parse(action, event)});
    }
    // RunDue stops at the first step that is not due, so the steps must be in time order; the
    // stable sort keeps file order for equal times.
    std::stable_sort(timeline.steps_.begin(), timeline.steps_.end(),
                     [](const TimelineStep& a, const TimelineStep& b) { return a.time < b.time; });
    return timeline;
}

void Timeline::RunDue(double time, const std::function<void(const TimelineStep&)>& run) {
    // The tolerance absorbs rounding in summed frame times: ten additions of 0.1 give
    // 0.9999999999999999, which still reaches a step at 1.0. The cursor advances before the step
    // is called, so a step that throws is not run again.
    while (next_ < steps_.size() && steps_[next_].time <= time + 1e-9)
        run(steps_[next_++]);
}

void Timeline::RunDue(double time) {
    RunDue(time, [](const TimelineStep& step) { step.run(); });
}

} // namespace platform
