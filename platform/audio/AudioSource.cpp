/*
 * Turns play requests into backend calls and tracks playback of the source's own clip. Play and
 * PlayOneShot both go through StartPlayback, which hands over the level as it is at that moment;
 * only Play sets the playing flag and start time, so one-shots do not show in isPlaying.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

#include <algorithm>

namespace platform {

void AudioSource::StartPlayback(const AudioClipRef& what, bool oneShot, float scale) {
    AudioSystem& audio = AudioSystem::Get();
    audio.backend().Play({what->name, what, gameObject().name, Ref<AudioSource>(this), oneShot,
                          !oneShot && loop, EffectiveLevel(scale), audio.now()});
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    playback_.playing = true;
    playback_.startedAt = AudioSystem::Get().now();
    StartPlayback(clip, false, 1);
}

void AudioSource::Stop() {
    if (!playback_.playing) return;
    playback_.playing = false;
    AudioSystem::Get().backend().Stop(*this);
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    StartPlayback(oneShot, true, volumeScale);
}

bool AudioSource::isPlaying() const {
    if (!playback_.playing || !clip) return false;
    // The flag stays set when a clip runs out, so elapsed time decides: a 2 second clip started at
    // 10 counts as playing until 12.
    return loop || AudioSystem::Get().now() - playback_.startedAt < clip->length;
}

float AudioSource::EffectiveLevel(float scale) const {
    const float group = outputAudioMixerGroup ? outputAudioMixerGroup->gain() : 1.0f;
    // A negative scale counts as 0, but one above 1 is not capped, so the level can exceed 1.
    return Clamp01(volume) * std::max(scale, 0.0f) * group * AudioSystem::Get().listenerVolume();
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace platform
