/*
 * Checks a recording's path before a run and stores the text after it. The early check turns file
 * system errors into a usage error; the late write falls back to other folders, in order, and
 * leaves by an exception unless the first choice worked. A normal return therefore means the
 * recording is at the path that was asked for.
 */
#include "app/run/RecordFile.h"

#include "app/cli/Cli.h"
#include "platform/store/AtomicFile.h"

#include <chrono>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

void CheckRecordPath(const fs::path& file) {
    try {
        platform::store::CheckReplaceable(file);
    } catch (const std::system_error& e) {
        // The path is not shown: it may be a key pasted in the wrong place.
        const std::string problem =
            e.code() == std::errc::is_a_directory ? "a folder is in the file's place"
            : e.code() == std::errc::no_such_file_or_directory
                ? "the folder it would go in is missing"
                : "the folder it would go in cannot be written (" + e.code().message() + ")";
        throw UsageError("--record: cannot write the recording there: " + problem);
    }
}

namespace {

// A new file name in `folder` for a recording made now.
fs::path FreeName(const fs::path& folder) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::error_code error;
    // The first try has no number: recording-1000.json, then recording-1000-2.json,
    // recording-1000-3.json and so on within the same second.
    for (int n = 1;; ++n) {
        fs::path name = folder / ("recording-" + std::to_string(seconds) +
                                  (n > 1 ? "-" + std::to_string(n) : "") + ".json");
        // symlink_status looks at a link itself, so even a link to nothing counts as taken. A
        // failed query counts as free, which also ends the loop.
        if (!fs::exists(fs::symlink_status(name, error))) return name;
    }
}

} // namespace

void WriteRecording(const fs::path& file, const std::string& text, const fs::path& dataDir,
                    const nlohmann::json& summary) {
    std::string problem;
    try {
        platform::store::ReplaceFile(file, text);
        return;
    } catch (const std::system_error& e) {
        problem = e.code().message();
    }
    std::error_code ignored;
    for (const fs::path& folder : {dataDir / "recordings", fs::temp_directory_path(ignored)}) {
        // temp_directory_path gives an empty path when it fails.
        if (folder.empty()) continue;
        try {
            fs::create_directories(folder);
            const fs::path kept = FreeName(folder);
            platform::store::ReplaceFile(kept, text);
            // This type is a runtime_error but not a system_error, so the catch below lets it out
            // to the caller instead of trying the next folder.
            throw RecordingKeptElsewhere("--record: cannot write the recording there (" + problem +
                                             "); it is kept at " + kept.string(),
                                         summary, kept);
        } catch (const std::system_error&) {
            // (filesystem errors too) try the next folder
        }
    }
    throw std::runtime_error("--record: cannot write the recording there (" + problem +
                             "), nor in the data folder or the temporary folder: it is lost");
}

} // namespace app
