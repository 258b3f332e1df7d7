/*
 * Silences the diagnostics that ALSA and OpenAL Soft would otherwise print.
 */
#include "platform/window/AudioLibraryLogs.h"

#include <alsa/asoundlib.h>

#include <cstdlib>

namespace platform::window {

namespace {
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
} // namespace

// The last setenv argument, 0, keeps a log level already present in the environment.
void QuietAudioLibraryLogs() {
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(IgnoreAlsaError);
}

} // namespace platform::window
