#include "platform/store/FileSync.h"

#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

// The page (app/web/page.js) offers the copy; under Node, where the files are the host's, nothing does.
// clang-format off
EM_JS(void, numroll_sync_in_page, (const char* path), {
    if (Module['syncWrittenFile']) Module['syncWrittenFile'](UTF8ToString(path));
});
// clang-format on

namespace platform::store {

void SyncWrittenFile(const std::filesystem::path& written) {
    numroll_sync_in_page(written.c_str());
}

} // namespace platform::store

#else

namespace platform::store {

void SyncWrittenFile(const std::filesystem::path&) {}

} // namespace platform::store

#endif
