#pragma once
// The telemetry session counter: a file holding the last session number, replaced atomically like the
// store (temporary file, flushed, renamed), so a kill at any moment never restarts the numbering.
#include <filesystem>
#include <optional>
#include <string>

namespace platform::services {

// Counts a new session in `<directory>/session` and returns its number as text. A damaged counter is
// logged and counting starts again from 1: it holds nothing the player owns. When the folder or the
// counter cannot be written, one error line says so and the result is empty: the run plays on without
// telemetry files.
std::optional<std::string> NextSession(const std::filesystem::path& directory);

} // namespace platform::services
