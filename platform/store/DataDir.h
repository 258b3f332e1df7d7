#pragma once
// Where the player's data lives.
#include <filesystem>
#include <optional>

namespace platform {

// The data folder: `explicitDir` (the --data-dir option) if given, else $NUMROLL_DATA_DIR, else
// $XDG_DATA_HOME/numroll, else $HOME/.local/share/numroll. Empty values count as unset, and so does a
// relative $XDG_DATA_HOME (the XDG rules say to ignore it). The folder is created when missing.
// Throws std::runtime_error when no candidate exists or the folder cannot be created.
std::filesystem::path ResolveDataDir(std::optional<std::filesystem::path> explicitDir);

} // namespace platform
