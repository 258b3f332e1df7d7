#pragma once
// Replacing a file so that a crash at any moment leaves either its old or its new contents whole.
#include <filesystem>
#include <string_view>

namespace platform::store {

// Writes `contents` to `temp` (beside `target`), flushes it to disk, renames it over `target` and flushes
// the folder so the rename itself survives a power cut. Throws std::system_error naming the file that
// failed; `target` is then untouched and `temp` removed.
void ReplaceFile(const std::filesystem::path& target, const std::filesystem::path& temp,
                 std::string_view contents);

} // namespace platform::store
