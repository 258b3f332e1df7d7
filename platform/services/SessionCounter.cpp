/*
 * Hands out the next telemetry session number by reading the last one from a small text file,
 * adding one and writing it back. The number is returned only after the new value is stored, so a
 * failed write yields no number.
 */
#include "platform/services/SessionCounter.h"

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"

#include <charconv>
#include <fstream>
#include <system_error>

namespace platform::services {

namespace fs = std::filesystem;

namespace {

long long LastSession(const fs::path& counter) {
    std::ifstream in{counter};
    if (!in) return 0;
    std::string text;
    std::getline(in, text);
    long long last = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, last);
    // The whole line must be one number, so "12abc" is refused because parsing stops before the
    // end. The largest value is refused too, since the caller adds 1 and would overflow.
    if (ec == std::errc() && ptr == end && last >= 0 && last < std::numeric_limits<long long>::max())
        return last;
    Log::Error("telemetry: " + counter.string() +
               ": expected the last session number, found something else; counting again from 1");
    return 0;
}

} // namespace

std::optional<std::string> NextSession(const fs::path& directory) {
    const fs::path counter = directory / "session";
    std::error_code error;
    fs::create_directories(directory, error);
    // The second test catches a path that exists but is not a folder.
    if (error || !fs::is_directory(directory)) {
        Log::Error("telemetry: cannot make the folder " + directory.string() + " (" +
                   (error ? error.message() : "something else is in its place") +
                   "); this run writes no telemetry");
        return std::nullopt;
    }
    const std::string session = std::to_string(LastSession(counter) + 1);
    try {
        store::RemoveStaleTemps(counter);
        store::ReplaceFile(counter, session + "\n");
    } catch (const std::exception& e) {
        Log::Error(std::string("telemetry: ") + e.what() + "; this run writes no telemetry");
        return std::nullopt;
    }
    return session;
}

} // namespace platform::services
