/*
 * Picks the first data folder candidate that is set, then creates it. A failure to create it is
 * thrown; later candidates are not tried instead.
 */
#include "platform/store/DataDir.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> Variable(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable must not count, or HOME="" would give the relative path
    // .local/share/numroll.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return fs::path(value);
}

fs::path ChooseDataDir(std::optional<fs::path> explicitDir) {
    if (explicitDir && !explicitDir->empty()) return *explicitDir;
    if (auto dir = Variable("NUMROLL_DATA_DIR")) return *dir;
    if (auto xdg = Variable("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / "numroll";
    if (auto home = Variable("HOME")) return *home / ".local" / "share" / "numroll";
    throw std::runtime_error(
        "no data folder: give --data-dir or set NUMROLL_DATA_DIR, XDG_DATA_HOME or HOME");
}

} // namespace

fs::path ResolveDataDir(std::optional<fs::path> explicitDir) {
    fs::path dir = ChooseDataDir(std::move(explicitDir));
    std::error_code error;
    // Makes missing parents too, and reports no error when the folder is already there.
    fs::create_directories(dir, error);
    if (error)
        throw std::runtime_error("cannot create the data folder " + dir.string() + ": " + error.message());
    return dir;
}

} // namespace platform
