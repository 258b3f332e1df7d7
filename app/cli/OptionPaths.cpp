/*
 * Each check uses the filesystem calls that report through an error_code, so a query that fails
 * counts as a missing path and surfaces as a UsageError naming the flag, not as a
 * filesystem_error.
 */
#include "app/cli/OptionPaths.h"

#include "app/cli/Cli.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

void RequireFile(const std::string& flag, const fs::path& file) {
    std::error_code error;
    if (!fs::exists(file, error))
        throw UsageError(flag + ": expected a file, and there is none at the path given (not shown)");
}

void RequireFolder(const std::string& flag, const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw UsageError(flag + ": expected a folder, and there is none at the path given (not shown)");
}

void MakeFolder(const std::string& flag, const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // create_directories also returns false for a folder that already exists, so success is judged
    // by the error code and by what is there now.
    if (error || !fs::is_directory(folder, error))
        throw UsageError(flag + ": cannot make a folder at the path given (not shown): " +
                         (error ? error.message() : "something else is in its place"));
}

} // namespace app
