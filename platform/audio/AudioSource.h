#pragma once
// Plays clips through a mixer group. Its own clip (Play/Stop) plays for the clip's length, or until
// stopped when looping; one-shots are fired and forgotten and may overlap freely. Time is unscaled: a
// paused game does not stop sound. Disabling the source stops its clip; enabling it plays the clip again
// when playOnAwake is set.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSource final : public Behaviour<AudioSource> {
public:
    AudioClipRef clip;
    bool loop = false;
    float volume = 1; // 0..1
    AudioMixerGroupRef outputAudioMixerGroup;
    bool playOnAwake = true;

    // Starts the clip from the beginning; nothing without a clip or while the source is disabled.
    void Play();
    void Stop();
    // Nothing without a clip or while the source is disabled.
    void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1);
    bool isPlaying() const;

    // Linear level now: volume × scale × the group's mixer volume × the listener volume.
    float EffectiveLevel(float scale = 1) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Playback state belongs to one source; a copy starts silent.
    struct Playback {
        bool playing = false;
        double startedAt = 0;
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) = delete;
    };
    void StartPlayback(const AudioClipRef& what, bool oneShot, float scale);
    Playback playback_;
};

} // namespace platform
