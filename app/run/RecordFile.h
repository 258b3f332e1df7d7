#pragma once
// Where a recorded run goes (`play --record FILE`, `bot --record FILE`): the path is checked when the
// command starts, so a session is never played for a file that cannot be written; a recording that still
// cannot be written at the end is kept in the data folder instead, and the error says where.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace app {

// The run finished but its recording could not go where --record said: it is at `kept`.
class RecordingKeptElsewhere : public std::runtime_error {
public:
    RecordingKeptElsewhere(const std::string& what, nlohmann::json summary, std::filesystem::path kept)
        : std::runtime_error(what), summary(std::move(summary)), kept(std::move(kept)) {}
    nlohmann::json summary;
    std::filesystem::path kept;
};

// Throws a UsageError naming --record and what is wrong (a folder in the file's place, a folder that is
// missing or cannot be written), never the path.
void CheckRecordPath(const std::filesystem::path& file);

// Writes `text` to `file` whole or not at all. When that fails, writes it to a new file in
// <dataDir>/recordings (else the system's temporary folder) and throws RecordingKeptElsewhere with
// `summary`; when that fails too, throws a std::runtime_error that says so.
void WriteRecording(const std::filesystem::path& file, const std::string& text,
                    const std::filesystem::path& dataDir, const nlohmann::json& summary);

} // namespace app
