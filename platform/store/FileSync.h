#pragma once
// Makes a file just written in the data folder last where the file system needs a step of its own. On
// the desktop the file system already holds it. In the browser the data folder is a copy in memory of
// the page's IndexedDB storage (Emscripten's IDBFS), which the page copies back in the background, one
// copy at a time, in one IndexedDB transaction: so the stored copy, like the file, is either the old or
// the new one whole. This is the one place that knows.
#include <filesystem>

namespace platform::store {

// Asks for `written` (and whatever else changed in the data folder) to be copied to lasting storage.
void SyncWrittenFile(const std::filesystem::path& written);

} // namespace platform::store
