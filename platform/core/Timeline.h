#pragma once
// The scripted timeline of a headless run: actions at real times, and for a played session the lengths
// of the frames it was played in, read from a JSON file whose format is written down in the README. Every
// action is checked when the file is read, so a run never starts on a half-understood script.
#include "platform/core/JsonData.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// Reads one action's arguments and returns the work to do at its time.
using ActionParser = std::function<std::function<void()>(const JsonNode& event)>;

class ActionRegistry {
public:
    void Add(const std::string& name, ActionParser parser) { parsers_[name] = std::move(parser); }
    bool Has(const std::string& name) const { return parsers_.count(name) > 0; }
    std::function<void()> Parse(const std::string& name, const JsonNode& event) const;
    std::string Names() const;

private:
    std::map<std::string, ActionParser> parsers_;
};

struct TimelineStep {
    double time;
    std::string action;
    std::function<void()> run;
};

class Timeline {
public:
    // More events than an hour of recorded play at a few per frame: a file cannot ask for unbounded memory.
    static constexpr std::size_t kMaxEvents = 1'000'000;
    // Frames of a played session: about four hours at 144 Hz, each at most a second.
    static constexpr std::size_t kMaxFrames = 2'000'000;
    static constexpr int kMaxFrameMicroseconds = 1'000'000;

    static Timeline Load(const std::filesystem::path& file, const ActionRegistry& actions);
    static Timeline Parse(const JsonNode& root, const ActionRegistry& actions);

    // Runs every step due at `time` that has not run yet, in file order for equal times, each through
    // `run` (which contains its faults).
    void RunDue(double time, const std::function<void(const TimelineStep&)>& run);
    // The same, running each step directly.
    void RunDue(double time);
    bool Finished() const { return next_ >= steps_.size(); }
    const std::vector<TimelineStep>& steps() const { return steps_; }
    // The frame lengths of a played session, in whole microseconds, in order (empty for a script).
    const std::vector<std::int32_t>& frameMicroseconds() const { return frames_; }

private:
    std::vector<TimelineStep> steps_;
    std::vector<std::int32_t> frames_;
    std::size_t next_ = 0;
};

} // namespace platform
