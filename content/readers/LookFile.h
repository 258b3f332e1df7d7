#pragma once
// The look of the game's content, read from look.json in the content folder (format in content/README.md).
#include "platform/render/Look.h"

#include <filesystem>

namespace app {

// Throws a DataError naming the file, the JSON path and what is wrong.
platform::render::Look LoadLook(const std::filesystem::path& contentDir);

} // namespace app
