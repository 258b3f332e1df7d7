#pragma once
// The input of a played session as a timeline file: the window's finger events at the real times they
// were applied, merged with the events of the timeline the session played, if any, and the length of
// every frame it was played in, so that sim steps the same frames.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace app {

class InputRecord {
public:
    // `event` has its "t".
    void Add(nlohmann::json event) { events_.push_back(std::move(event)); }
    const std::vector<nlohmann::json>& events() const { return events_; }
    void AddFrame(std::int32_t microseconds) { frames_.push_back(microseconds); }
    const std::vector<std::int32_t>& frames() const { return frames_; }

    // {"events": [...], "frameMicroseconds": [...]}, the events in time order (the played timeline's events
    // first at equal times, as they ran first).
    std::string Text(const std::optional<std::filesystem::path>& played) const;

private:
    std::vector<nlohmann::json> events_;
    std::vector<std::int32_t> frames_;
};

} // namespace app
