#include "app/play/InputRecord.h"

#include "platform/core/JsonData.h"

#include <algorithm>

namespace app {

std::string InputRecord::Text(const std::optional<std::filesystem::path>& played) const {
    std::vector<nlohmann::json> all;
    if (played) {
        const platform::JsonNode timeline = platform::LoadJsonFile(*played);
        for (const nlohmann::json& e : timeline["events"].raw())
            all.push_back(e);
    }
    all.insert(all.end(), events_.begin(), events_.end());
    std::stable_sort(all.begin(), all.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return a.at("t").get<double>() < b.at("t").get<double>();
    });
    return nlohmann::json{{"events", all}}.dump(1) + "\n";
}

} // namespace app
