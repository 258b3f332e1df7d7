/*
 * Routes effects and music through two mixer groups whose levels come from DataManager. Start
 * applies the stored levels at once and schedules the creation of the sources, so the menu music
 * begins at the stored volume. The switch methods change the mixer first and then store the same
 * level.
 */
#include "game/audio/SoundManager.h"

#include "game/data/DataManager.h"

namespace game {

void SoundManager::Awake() {
    // The first manager to wake keeps the shared instance; a later one does not replace it.
    if (!instance) instance = this;
}

void SoundManager::Start() {
    Invoke("SetAllAudiosources", kSourcesDelay, [this] { SetAllAudiosources(); });
    SetLevels(DataManager::Instance->SoundGetSet(), DataManager::Instance->MusicGetSet());
}

void SoundManager::SetLevels(float soundDecibels, float musicDecibels) {
    // Checked before either parameter is set, so a missing mixer changes neither. SoundON and
    // SoundOFF then also leave the stored levels untouched.
    if (!sounds || !sounds->mixer)
        throw platform::MissingReference("missing reference to the mixer of the sounds group");
    platform::AudioMixer& mixer = *sounds->mixer;
    mixer.SetFloat(kSoundParameter, soundDecibels);
    mixer.SetFloat(kMusicParameter, musicDecibels);
}

void SoundManager::SetAllAudiosources() {
    MusicAudiosource = &gameObject().AddComponent<platform::AudioSource>();
    SoundsAudiosource = &gameObject().AddComponent<platform::AudioSource>();
    SoundsAudiosource->outputAudioMixerGroup = sounds;
    MusicAudiosource->outputAudioMixerGroup = music;
    MusicAudiosource->clip = MenuMusic;
    // Looping is set before the start so that the play is a looping one from its first sample.
    MusicAudiosource->loop = true;
    MusicAudiosource->Play();
}

void SoundManager::PlayCue(const platform::AudioClipRef& clip) {
    if (clip && SoundsAudiosource) SoundsAudiosource->PlayOneShot(clip);
}

void SoundManager::SoundON() {
    SetLevels(kOnDecibels, kOnDecibels);
    DataManager::Instance->SoundGetSet(kOnDecibels);
    DataManager::Instance->MusicGetSet(kOnDecibels);
}

void SoundManager::SoundOFF() {
    SetLevels(kOffDecibels, kOffDecibels);
    DataManager::Instance->MusicGetSet(kOffDecibels);
    DataManager::Instance->SoundGetSet(kOffDecibels);
}

} // namespace game
