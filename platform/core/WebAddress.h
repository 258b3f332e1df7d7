#pragma once
// Which addresses the game may hand to a browser: http and https ones only, so a configured address can
// never run script in the page (javascript:), read local files (file:) or start another program.
#include <string_view>

namespace platform {

// True for "http://HOST…" or "https://HOST…" (the scheme in any case) with a host and no spaces or
// control characters anywhere.
bool IsWebAddress(std::string_view url);

} // namespace platform
