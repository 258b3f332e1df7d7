/*
 * Makes the game's sound clips from short lists of notes and hands them, with a mixer, to a
 * SoundManager. Clips holds the recipes and turns each into an AudioClip through Clip; Synthesise
 * mixes the notes into samples later, when the clip's callback is called. The map is built at the
 * first lookup and kept, so every manager shares the clips but has a mixer of its own. Recipes and
 * manager fields are joined by name alone, and a name without a recipe leaves its field null.
 */
#include "content/shared/SoundAssets.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <vector>

namespace content {

namespace {

// Samples per second. Pitches must stay below half of it, 11025 Hz, or they fold back as lower
// ones; the highest used here is 3400 Hz.
constexpr int kSampleRate = 22050;

// One sound inside a clip: a tone gliding from one pitch to another, mixed with noise, under an
// exponentially falling envelope.
struct Note {
    double at;     // seconds from the clip's start
    double length; // seconds
    // Equal for a steady pitch; otherwise the pitch moves in a straight line over the note's
    // length.
    double fromHz, toHz;
    double noise; // 0 pure tone … 1 pure noise
    double decay; // envelope falls by e every 1/decay seconds
    double volume;
};

// Notes are added into one buffer, so those that overlap in time sound together. The buffer is
// rounded up to whole samples: 0.15 s is 3307.5 samples, so 3308 are made.
std::vector<float> Synthesise(const std::vector<Note>& notes, double length) {
    std::vector<float> samples(std::size_t(std::ceil(length * kSampleRate)), 0.0f);
    std::uint32_t noiseState = 0x9e3779b9u; // a fixed seed: the same clip every run
    for (const Note& n : notes) {
        const std::size_t first = std::size_t(n.at * kSampleRate);
        const std::size_t count = std::size_t(n.length * kSampleRate);
        double phase = 0;
        // The second test stops a note that reaches past the end of the buffer from writing
        // outside it.
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const double t = double(i) / kSampleRate;
            const double hz = n.fromHz + (n.toHz - n.fromHz) * (t / n.length);
            // The phase is summed sample by sample because the pitch changes. Taking sin(2π · hz ·
            // t) instead would bend the glide too far: from 440 to 660 Hz it would sound like 880
            // Hz at its end.
            phase += 2 * std::numbers::pi * hz / kSampleRate;
            // Unsigned arithmetic wraps at 32 bits, which the generator relies on. It steps for
            // pure tones too, so a note put before a noisy one in a recipe changes that one's
            // noise.
            noiseState = noiseState * 1664525u + 1013904223u;
            // The top 24 bits, scaled to the range from -1 up to but not including 1.
            const double noise = double(noiseState >> 8) / double(1u << 24) * 2 - 1;
            // A 5 ms fade-in keeps the start from clicking.
            const double envelope = std::min(1.0, t / 0.005) * std::exp(-n.decay * t);
            // A crossfade: a noise of 0.8 leaves 0.2 of the tone. At 1 the tone is gone and the
            // pitch has no effect, which is why a recipe may give 0 Hz there.
            const double sample = (1 - n.noise) * std::sin(phase) + n.noise * noise;
            samples[first + i] += float(n.volume * envelope * sample);
        }
    }
    // Overlapping notes can add up past full scale: two at volume 0.7 may reach 1.4.
    for (float& s : samples)
        s = std::clamp(s, -1.0f, 1.0f);
    return samples;
}

// The clip knows its length at once; its samples are synthesised when a backend first asks.
platform::AudioClipRef Clip(const std::string& name, std::vector<Note> notes) {
    // The clip ends with the note that ends last, which need not be the last in the list. For
    // SuccessSound that is 0.36 + 0.4 = 0.76 s.
    double length = 0;
    for (const Note& n : notes)
        length = std::max(length, n.at + n.length);
    // The callback owns its copy of the notes, since the recipe table is gone by the time samples
    // are asked for.
    return std::make_shared<const platform::AudioClip>(
        name, length, kSampleRate, 1,
        [notes = std::move(notes), length] { return Synthesise(notes, length); });
}

// At the default decay a note of 0.12 s ends at about 0.38 of its level (e to the -0.96).
Note Tone(double at, double length, double hz, double decay = 8, double volume = 0.5) {
    return {at, length, hz, hz, 0, decay, volume};
}
Note Glide(double at, double length, double fromHz, double toHz, double decay = 4, double volume = 0.5) {
    return {at, length, fromHz, toHz, 0, decay, volume};
}
Note Noise(double at, double length, double hz, double mix, double decay, double volume = 0.5) {
    return {at, length, hz, hz, mix, decay, volume};
}

// A loop of eighth notes at 120 beats a minute, soft and sustained.
std::vector<Note> Melody(const std::vector<double>& notesHz) {
    // Each note starts as the one before it ends, so the clip lasts a quarter second per note: the
    // 32 notes of MenuMusic make 8 s, the 16 of GameMusic 4 s.
    std::vector<Note> melody;
    for (std::size_t i = 0; i < notesHz.size(); ++i)
        melody.push_back(Tone(0.25 * double(i), 0.25, notesHz[i], 3, 0.25));
    return melody;
}

const std::map<std::string, platform::AudioClipRef>& Clips() {
    // Built once, at the first call; the returned reference stays good for later callers.
    static const std::map<std::string, platform::AudioClipRef> clips = [] {
        const std::map<std::string, std::vector<Note>> recipes = {
            {"ClickSound", {Tone(0, 0.04, 1800, 60)}},
            {"hitSound", {Glide(0, 0.15, 440, 660, 12)}},
            {"dropSound", {Glide(0, 0.25, 600, 200, 8)}},
            {"GlassCrackSound", {Noise(0, 0.15, 3000, 0.8, 25), Tone(0, 0.1, 2600, 30, 0.3)}},
            {"GlassBreakSound", {Noise(0, 0.5, 2000, 1, 7), Tone(0.02, 0.3, 3400, 14, 0.2)}},
            {"GlassUnBrakableSound", {Glide(0, 0.3, 140, 90, 10, 0.7)}},
            {"magnitPickSound", {Tone(0, 0.12, 523.25), Tone(0.08, 0.12, 659.25), Tone(0.16, 0.2, 783.99)}},
            {"SkinPickSound", {Tone(0, 0.12, 783.99), Tone(0.08, 0.12, 987.77), Tone(0.16, 0.25, 1174.66)}},
            {"FinishCutsceneSound", {Glide(0, 1.0, 200, 800, 1.5)}},
            {"NormalGlassBreakSound", {Noise(0, 0.4, 2400, 1, 9)}},
            {"BallDownEndHitSound", {Glide(0, 0.3, 110, 70, 10, 0.7), Noise(0, 0.1, 0, 1, 30, 0.3)}},
            {"BallDownEndSound", {Glide(0, 0.6, 330, 110, 4)}},
            {"FinishCutScene2BallHitNormalSound", {Tone(0, 0.1, 700, 25)}},
            {"FinishCutScene2BallHitLastSound", {Tone(0, 0.3, 1046.5, 8), Tone(0, 0.3, 1318.51, 8, 0.3)}},
            {"FinishCutScene2BallHitOnBasketSound", {Glide(0, 0.3, 523.25, 1046.5, 6)}},
            {"SuccessSound",
             {Tone(0, 0.15, 523.25), Tone(0.12, 0.15, 659.25), Tone(0.24, 0.15, 783.99),
              Tone(0.36, 0.4, 1046.5, 4)}},
            {"FailedSound", {Tone(0, 0.2, 392, 5), Tone(0.18, 0.2, 329.63, 5), Tone(0.36, 0.5, 261.63, 3)}},
            // C, A minor, F, G: two bars each of broken chords.
            {"MenuMusic",
             Melody({261.63, 329.63, 392.00, 329.63, 261.63, 329.63, 392.00, 523.25, 220.00, 261.63, 329.63,
                     261.63, 220.00, 261.63, 329.63, 440.00, 174.61, 220.00, 261.63, 220.00, 174.61, 220.00,
                     261.63, 349.23, 196.00, 246.94, 293.66, 246.94, 196.00, 246.94, 293.66, 392.00})},
            {"GameMusic", Melody({329.63, 392.00, 493.88, 392.00, 329.63, 392.00, 493.88, 659.25, 293.66,
                                  349.23, 440.00, 349.23, 293.66, 349.23, 440.00, 587.33})},
        };
        std::map<std::string, platform::AudioClipRef> made;
        for (const auto& [name, notes] : recipes)
            made.emplace(name, Clip(name, notes));
        return made;
    }();
    return clips;
}

} // namespace

platform::AudioClipRef SoundClip(const std::string& name) {
    auto it = Clips().find(name);
    return it == Clips().end() ? nullptr : it->second;
}

game::SoundManager& AddSoundManager(platform::GameObject& object) {
    using game::SoundManager;
    auto mixer = std::make_shared<platform::AudioMixer>("GameMixer");
    mixer->ExposeParameter(SoundManager::kSoundParameter);
    mixer->ExposeParameter(SoundManager::kMusicParameter);

    SoundManager& sound = object.AddComponent<SoundManager>();
    // Both groups get the same mixer but each its own parameter, so effects and music have
    // separate volumes.
    sound.sounds = std::make_shared<platform::AudioMixerGroup>(
        platform::AudioMixerGroup{"Sounds", mixer, SoundManager::kSoundParameter});
    sound.music = std::make_shared<platform::AudioMixerGroup>(
        platform::AudioMixerGroup{"Music", mixer, SoundManager::kMusicParameter});
    // Pairs each clip field with its recipe's key. A new cue needs a line here and a recipe in
    // Clips; a misspelt key gives a silent null, not an error.
    const std::pair<platform::AudioClipRef SoundManager::*, const char*> fields[] = {
        {&SoundManager::MenuMusic, "MenuMusic"},
        {&SoundManager::GameMusic, "GameMusic"},
        {&SoundManager::ClickSound, "ClickSound"},
        {&SoundManager::hitSound, "hitSound"},
        {&SoundManager::dropSound, "dropSound"},
        {&SoundManager::GlassCrackSound, "GlassCrackSound"},
        {&SoundManager::GlassBreakSound, "GlassBreakSound"},
        {&SoundManager::GlassUnBrakableSound, "GlassUnBrakableSound"},
        {&SoundManager::magnitPickSound, "magnitPickSound"},
        {&SoundManager::SkinPickSound, "SkinPickSound"},
        {&SoundManager::FinishCutsceneSound, "FinishCutsceneSound"},
        {&SoundManager::NormalGlassBreakSound, "NormalGlassBreakSound"},
        {&SoundManager::BallDownEndHitSound, "BallDownEndHitSound"},
        {&SoundManager::BallDownEndSound, "BallDownEndSound"},
        {&SoundManager::FinishCutScene2BallHitNormalSound, "FinishCutScene2BallHitNormalSound"},
        {&SoundManager::FinishCutScene2BallHitLastSound, "FinishCutScene2BallHitLastSound"},
        {&SoundManager::FinishCutScene2BallHitOnBasketSound, "FinishCutScene2BallHitOnBasketSound"},
        {&SoundManager::SuccessSound, "SuccessSound"},
        {&SoundManager::FailedSound, "FailedSound"},
    };
    for (const auto& [field, name] : fields)
        sound.*field = SoundClip(name);
    return sound;
}

} // namespace content
