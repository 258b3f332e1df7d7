/*
 * Merges the events of a played timeline with the live ones in time order and writes them, with
 * the frame lengths, as one JSON text.
 */
#include "app/play/InputRecord.h"

#include "platform/core/JsonData.h"

#include <algorithm>
#include <sstream>

namespace app {

std::string InputRecord::Text(const std::optional<std::filesystem::path>& played) const {
    std::vector<nlohmann::json> all;
    if (played) {
        const platform::JsonNode timeline = platform::LoadJsonFile(*played);
        for (const nlohmann::json& e : timeline["events"].raw())
            all.push_back(e);
    }
    // Put in after the played events because the stable sort keeps this order at equal times. at()
    // throws on an event without "t".
    all.insert(all.end(), events_.begin(), events_.end());
    std::stable_sort(all.begin(), all.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return a.at("t").get<double>() < b.at("t").get<double>();
    });
    // One event a line; the frames, many and short, on one.
    std::ostringstream out;
    out << "{\"events\": [";
    for (std::size_t i = 0; i < all.size(); ++i)
        out << (i ? ",\n  " : "\n  ") << all[i].dump();
    out << "\n],\n\"frameMicroseconds\": " << nlohmann::json(frames_).dump() << "}\n";
    return out.str();
}

} // namespace app
