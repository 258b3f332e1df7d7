#pragma once
// The file backend of telemetry: appends one JSON object per event, one per line, to
// `<directory>/<service>.jsonl`. A line holds the session id, the game time, the service, the kind, the
// name and the fields (in their order). Lines are flushed as they are written, so a crash loses none.
#include <array>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/services/Telemetry.h"

namespace platform::services {

// {"session":…,"time":…,"service":…,"kind":…,"name":…,"fields":{…}} without a line end.
std::string TelemetryJsonLine(const TelemetryEvent& event, std::string_view sessionId);

class JsonlTelemetrySink final : public TelemetrySink {
public:
    // Creates the directory when missing; throws std::runtime_error naming it when that fails.
    JsonlTelemetrySink(std::filesystem::path directory, std::string sessionId);

    // A file that cannot be opened or written is left alone from then on; the first such failure is one
    // error line in the log, and the game goes on: telemetry holds nothing the player owns.
    void Record(const TelemetryEvent& event) override;

    std::filesystem::path FileOf(TelemetryService service) const;

private:
    struct File {
        std::ofstream stream;
        bool failed = false;
    };

    std::filesystem::path directory_;
    std::string sessionId_;
    std::mutex mutex_;
    void Fail(File& file, const std::string& what);

    std::array<File, 3> files_;
    bool reported_ = false;
};

} // namespace platform::services
