#pragma once
// The browser's backend of telemetry, where storage is small: each event as one JSON line (the line of
// the JSONL files) written to the console, and kept in a capped ring of lines in a folder. New lines go
// to `ring.jsonl`; once it holds `linesPerFile` lines it becomes `ring.1.jsonl`, replacing the older
// one, and a new `ring.jsonl` starts. So the folder keeps the last `linesPerFile` to 2 × `linesPerFile`
// lines, oldest first, and a later session goes on where the last one stopped.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>
#include <string>

#include "platform/services/Telemetry.h"

namespace platform::services {

class TelemetryRingSink final : public TelemetrySink {
public:
    static constexpr const char* kCurrentFile = "ring.jsonl";
    static constexpr const char* kPreviousFile = "ring.1.jsonl";

    // Creates the folder when missing; throws std::runtime_error naming it when that fails.
    TelemetryRingSink(std::filesystem::path directory, std::string sessionId, std::size_t linesPerFile,
                      std::ostream& console);

    // A ring file that cannot be written is reported once as an error line in the log; the console
    // still gets every line.
    void Record(const TelemetryEvent& event) override;

private:
    void Append(const std::string& line);

    std::filesystem::path directory_;
    std::string sessionId_;
    std::size_t linesPerFile_;
    std::ostream& console_;
    std::mutex mutex_;
    std::ofstream current_;
    std::size_t linesInCurrent_ = 0;
    bool failed_ = false;
};

} // namespace platform::services
