#pragma once
// Plays every sound cue of the game and the menu music, and implements the single sound switch, which
// mutes effects and music together through the mixer parameters "SoundVol" and "MusicVol" (both on the
// mixer of the `sounds` group). The stored "Sound" and "Music" levels are applied on every scene start.
// Cues play once each on the effects source and overlap freely; a cue without a clip, or before the
// sources exist and with none set in the scene, plays nothing.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace game {

class SoundManager : public platform::Behaviour<SoundManager> {
public:
    static inline platform::Ref<SoundManager> instance;

    static constexpr const char* kSoundParameter = "SoundVol";
    static constexpr const char* kMusicParameter = "MusicVol";
    static constexpr float kOnDecibels = -20;
    static constexpr float kOffDecibels = -80;
    // Delay from the first frame to building the two sources.
    static constexpr double kSourcesDelay = 0.02;

    platform::AudioMixerGroupRef sounds;
    platform::AudioMixerGroupRef music;
    platform::Ref<platform::AudioSource> SoundsAudiosource;
    platform::Ref<platform::AudioSource> MusicAudiosource;
    platform::AudioClipRef MenuMusic;
    platform::AudioClipRef GameMusic; // assigned in the scene; not played

    platform::AudioClipRef ClickSound;
    platform::AudioClipRef hitSound;
    platform::AudioClipRef dropSound;
    platform::AudioClipRef GlassCrackSound;
    platform::AudioClipRef GlassBreakSound;
    platform::AudioClipRef GlassUnBrakableSound;
    platform::AudioClipRef magnitPickSound;
    platform::AudioClipRef SkinPickSound;
    platform::AudioClipRef FinishCutsceneSound;
    platform::AudioClipRef NormalGlassBreakSound;
    platform::AudioClipRef BallDownEndHitSound;
    platform::AudioClipRef BallDownEndSound;
    platform::AudioClipRef FinishCutScene2BallHitNormalSound;
    platform::AudioClipRef FinishCutScene2BallHitLastSound;
    platform::AudioClipRef FinishCutScene2BallHitOnBasketSound;
    platform::AudioClipRef SuccessSound;
    platform::AudioClipRef FailedSound;

    void Awake() override;
    void Start() override;

    void PlayClickSound() { PlayCue(ClickSound); }
    void PlayHitSound() { PlayCue(hitSound); }
    void PlayDropSound() { PlayCue(dropSound); }
    void PlayGlassCrackSound() { PlayCue(GlassCrackSound); }
    void PlayGlassBrakeSound() { PlayCue(GlassBreakSound); }
    void PlayGlassUnBrakableSound() { PlayCue(GlassUnBrakableSound); }
    void PlayMagnitPickSound() { PlayCue(magnitPickSound); }
    void PlaySkinPickSound() { PlayCue(SkinPickSound); }
    void PlayFinishCutsceneSound() { PlayCue(FinishCutsceneSound); }
    void PlayNormalGlassBreakSound() { PlayCue(NormalGlassBreakSound); }
    void PlayBallDownEndHitSound() { PlayCue(BallDownEndHitSound); }
    void PlayBallDownEndSound() { PlayCue(BallDownEndSound); }
    void PlayFinishCutScene2BallHitNormalSound() { PlayCue(FinishCutScene2BallHitNormalSound); }
    void PlayFinishCutScene2BallHitLastSound() { PlayCue(FinishCutScene2BallHitLastSound); }
    void PlayFinishCutScene2BallHitOnBasketSound() { PlayCue(FinishCutScene2BallHitOnBasketSound); }
    void PlaySuccessSound() { PlayCue(SuccessSound); }
    void PlayFailSound() { PlayCue(FailedSound); }

    void SoundON();
    void SoundOFF();
    // Adds the music source and the effects source to this object and starts the menu music, looping.
    void SetAllAudiosources();

private:
    void PlayCue(const platform::AudioClipRef& clip);
    void SetLevels(float soundDecibels, float musicDecibels);
};

} // namespace game
