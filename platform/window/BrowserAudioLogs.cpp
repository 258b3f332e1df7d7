#include "platform/window/AudioLibraryLogs.h"

namespace platform::window {

// The browser's OpenAL is Web Audio underneath, which prints nothing of its own.
void QuietAudioLibraryLogs() {}

} // namespace platform::window
