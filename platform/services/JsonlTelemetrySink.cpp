#include "platform/services/JsonlTelemetrySink.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/core/Engine.h"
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
    // What the event tells of must be on disk before the event leaves: a save waiting for the end of
    // the frame is written first.
    if (Engine* engine = Engine::TryCurrent()) engine->RunDeferredWrites();
    const std::string line = TelemetryJsonLine(event, sessionId_);
    std::lock_guard lock(mutex_);
    File& file = files_.at(static_cast<std::size_t>(event.service));
    if (file.failed) return;
    if (!file.stream.is_open()) {
        file.stream.open(FileOf(event.service), std::ios::out | std::ios::app);
        if (!file.stream) {
            Fail(file, "cannot open " + FileOf(event.service).string() + " for appending");
            return;
        }
    }
    file.stream << line << '\n';
    file.stream.flush();
    if (!file.stream) Fail(file, "writing " + FileOf(event.service).string() + " failed");
}

void JsonlTelemetrySink::Fail(File& file, const std::string& what) {
    file.failed = true;
    // One broken folder or a full disk fails every file: one line in the log says it.
    if (std::exchange(reported_, true)) return;
    Log::Error("telemetry: " + what +
               "; events of that file are not written, nor those of any other file that fails");
}

} // namespace platform::services
