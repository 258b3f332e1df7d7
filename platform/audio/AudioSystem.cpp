/*
 * Finds the current engine's audio system and stores its listener volume, kept within [0, 1].
 */
#include "platform/audio/AudioSystem.h"

#include <cmath>

namespace platform {

AudioSystem& AudioSystem::Get() {
    return Engine::Current().System<AudioSystem>();
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::isnan(volume) ? 0.0f : Clamp01(volume);
}

} // namespace platform
