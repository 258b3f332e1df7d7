/*
 * Turns each event into one JSON line, prints it to the console and appends it to a capped file. A
 * line count, taken from the file at construction and kept in step by Append, decides when the
 * file is renamed aside. The first file error stops the ring for this sink's lifetime.
 */
#include "platform/services/TelemetryRingSink.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/JsonlTelemetrySink.h"

namespace platform::services {

namespace fs = std::filesystem;

TelemetryRingSink::TelemetryRingSink(fs::path directory, std::string sessionId, std::size_t linesPerFile,
                                     std::ostream& console)
    : directory_(std::move(directory)), sessionId_(std::move(sessionId)),
      linesPerFile_(std::max<std::size_t>(linesPerFile, 1)), console_(console) {
    std::error_code error;
    fs::create_directories(directory_, error);
    if (error || !fs::is_directory(directory_))
        throw std::runtime_error("telemetry: cannot create the folder " + directory_.string() + ": " +
                                 (error ? error.message() : "a file of that name is in the way"));
    // Counts the lines an earlier session left, so the cap spans sessions; a missing file leaves
    // the count at 0.
    if (std::ifstream in{directory_ / kCurrentFile})
        linesInCurrent_ = std::size_t(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
}

void TelemetryRingSink::Record(const TelemetryEvent& event) {
    const std::string line = TelemetryJsonLine(event, sessionId_);
    std::lock_guard lock(mutex_);
    console_ << line << std::endl;
    if (!failed_) Append(line);
}

// The caller must hold mutex_, which guards the stream, the count and failed_.
void TelemetryRingSink::Append(const std::string& line) {
    const fs::path current = directory_ / kCurrentFile;
    if (linesInCurrent_ >= linesPerFile_) {
        current_.close();
        std::error_code error;
        fs::rename(current, directory_ / kPreviousFile, error);
        if (error) {
            failed_ = true;
            Log::Error("telemetry: cannot move " + current.string() + " aside (" + error.message() +
                       "); the ring is not written");
            return;
        }
        linesInCurrent_ = 0;
    }
    if (!current_.is_open()) current_.open(current, std::ios::out | std::ios::app);
    current_ << line << '\n';
    current_.flush();
    if (!current_) {
        failed_ = true;
        Log::Error("telemetry: writing " + current.string() + " failed; the ring is not written");
        return;
    }
    ++linesInCurrent_;
}

} // namespace platform::services
