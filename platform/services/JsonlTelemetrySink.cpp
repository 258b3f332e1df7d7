#include "platform/services/JsonlTelemetrySink.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "platform/core/Log.h"

namespace platform::services {

std::string TelemetryJsonLine(const TelemetryEvent& event, std::string_view sessionId) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const TelemetryField& f : event.fields)
        std::visit([&](const auto& value) { fields[f.key] = value; }, f.value);
    nlohmann::ordered_json line = {
        {"session", sessionId},
        {"time", event.time},
        {"service", TelemetryServiceName(event.service)},
        {"kind", TelemetryKindName(event.kind)},
        {"name", event.name},
        {"fields", std::move(fields)},
    };
    // Texts come from the game unchecked: bytes that are not UTF-8 are replaced rather than refused.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

JsonlTelemetrySink::JsonlTelemetrySink(std::filesystem::path directory, std::string sessionId)
    : directory_(std::move(directory)), sessionId_(std::move(sessionId)) {
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error || !std::filesystem::is_directory(directory_))
        throw std::runtime_error("telemetry: cannot create the folder " + directory_.string() + ": " +
                                 (error ? error.message() : "a file of that name is in the way"));
}

std::filesystem::path JsonlTelemetrySink::FileOf(TelemetryService service) const {
    return directory_ / (std::string(TelemetryServiceName(service)) + ".jsonl");
}

void JsonlTelemetrySink::Record(const TelemetryEvent& event) {
    const std::string line = TelemetryJsonLine(event, sessionId_);
    std::lock_guard lock(mutex_);
    File& file = files_.at(static_cast<std::size_t>(event.service));
    if (file.failed) return;
    if (!file.stream.is_open()) {
        file.stream.open(FileOf(event.service), std::ios::out | std::ios::app);
        if (!file.stream) {
            file.failed = true;
            Log::Error("telemetry: cannot open " + FileOf(event.service).string() +
                       " for appending; its events are not written");
            return;
        }
    }
    file.stream << line << '\n';
    file.stream.flush();
    if (!file.stream) {
        file.failed = true;
        Log::Error("telemetry: writing " + FileOf(event.service).string() +
                   " failed; its events are not written");
    }
}

} // namespace platform::services
