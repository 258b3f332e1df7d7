#pragma once
// Replacing a file so that a crash at any moment leaves either its old or its new contents whole, through
// a temporary file of this process's own beside it: made new (never an existing file, never through a
// link), so neither a planted link nor another process writing the same file can redirect or break a
// write.
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform::store {

// Temporary files beside `target` are named target + kTempMark + "<process id>-<n>".
inline constexpr std::string_view kTempMark = ".tmp-";

// Writes `contents` to a new temporary file beside `target`, flushes it to disk, renames it over `target`
// and flushes the folder so the rename itself survives a power cut. Throws std::system_error naming the
// file that failed; `target` is then untouched and the temporary file removed.
void ReplaceFile(const std::filesystem::path& target, std::string_view contents);

// Throws as ReplaceFile would when it could not write `target` now (a folder in its place, a folder that
// is missing or not writable), leaving nothing behind.
void CheckReplaceable(const std::filesystem::path& target);

struct StaleTemp {
    std::filesystem::path path;
    std::error_code error; // set when it could not be removed
};
// Removes what unfinished writes left beside `target`: temporary files of processes that are gone or
// that are older than any write takes, and target + ".tmp", the name every process once shared. Files
// of live writers are left alone.
std::vector<StaleTemp> RemoveStaleTemps(const std::filesystem::path& target);

} // namespace platform::store
