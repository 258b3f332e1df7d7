#pragma once
// The sound libraries under OpenAL print errors of their own on stderr when they probe for a device
// (ALSA's "cannot find card", OpenAL Soft's "(EE) … Could not open playback device"). A machine without
// an audio device plays silently after our one log line, so these are hushed before the first probe.
namespace platform::window {

// Before the first OpenAL call. A log level the user set for OpenAL Soft is kept.
void QuietAudioLibraryLogs();

} // namespace platform::window
