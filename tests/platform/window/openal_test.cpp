// Sound through OpenAL Soft's wave-file driver: what the backend plays is in the file the device writes.
// OpenAL Soft reads its settings once per process, so each case runs in a child process of its own.
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/window/OpenAlAudio.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

using namespace platform;
using platform::window::OpenAlAudio;

namespace {

// The process id gives each child process its own folder, so cases that run at the same time
// neither overwrite nor delete each other's files.
std::filesystem::path Dir() {
    return std::filesystem::temp_directory_path() / ("numroll-openal-" + std::to_string(::getpid()));
}

// Points OpenAL Soft at a config that writes what it plays to `wav`.
void UseWaveFile(const std::filesystem::path& wav) {
    std::filesystem::create_directories(wav.parent_path());
    const auto conf = wav.parent_path() / "alsoft.conf";
    // The temporary stream is closed at the end of this statement, so the settings are on disk
    // before a device reads them.
    std::ofstream(conf) << "[general]\ndrivers=wave\nfrequency=22050\nchannels=mono\n[wave]\nfile="
                        << wav.string() << "\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
}

// Root mean square of 16-bit samples of a WAV file between two fractions of its length.
double Rms(const std::filesystem::path& wav, double from, double to) {
    std::ifstream in(wav, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // A missing file reads as no bytes and ends here too. The -1 fails the callers' check for a
    // level above 0.1.
    if (bytes.size() < 44) return -1;
    const std::size_t count = (bytes.size() - 44) / 2;
    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.data() + 44);
    double sum = 0;
    std::size_t n = 0;
    // Both ends are cut down to whole samples and the last is left out: 0.05 to 0.4 of 22050
    // samples takes 1102 up to 8819.
    for (std::size_t i = std::size_t(from * double(count)); i < std::size_t(to * double(count)); ++i, ++n)
        sum += double(samples[i]) * samples[i];
    // Dividing by 32768 puts full scale at 1. A range without samples gives 0 instead of dividing
    // by zero.
    return n ? std::sqrt(sum / double(n)) / 32768 : 0;
}

AudioClipRef Tone(double seconds) {
    // The duration is captured by value because the clip may ask for its samples after Tone has
    // returned. A tone of 0.1 seconds has 2205 of them.
    return std::make_shared<const AudioClip>("tone", seconds, 22050, 1, [seconds] {
        std::vector<float> samples;
        for (int i = 0; i < int(seconds * 22050); ++i)
            samples.push_back(0.5f * std::sin(float(i) * 2 * 3.14159f * 440 / 22050));
        return samples;
    });
}

// Sleeps in real time, because the wave-file driver writes its sound at the pace of the clock and
// not of game frames.
void Wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The exit code tells the parent what happened: 0 when the tone was heard, 3 when no device
// opened, 4 when the file was too quiet.
[[noreturn]] void OneShotChild() {
    const auto wav = Dir() / "one_shot.wav";
    UseWaveFile(wav);
    {
        OpenAlAudio audio;
        if (!audio.hasDevice()) std::exit(3);
        audio.Play({"tone", Tone(0.3), "Sounds", {}, true, false, 1, 0});
        Wait(0.5);
    }
    // The inner scope has destroyed the device by now, so nothing is still writing. Of roughly 0.5
    // seconds recorded, this part covers about 0.025 to 0.2, well inside the 0.3 second tone.
    const double heard = Rms(wav, 0.05, 0.4);
    std::filesystem::remove_all(wav.parent_path());
    std::exit(heard > 0.1 ? 0 : 4);
}

[[noreturn]] void MusicChild() {
    const auto wav = Dir() / "music.wav";
    UseWaveFile(wav);
    {
        testing_support::TestWorld world;
        AudioSystem& backend = AudioSystem::Get();
        auto owned = std::make_unique<OpenAlAudio>();
        // Taken before the move, this reference still reaches the backend once AudioSystem owns
        // it.
        OpenAlAudio& audio = *owned;
        if (!audio.hasDevice()) std::exit(3);
        backend.SetBackend(std::move(owned));
        auto mixer = std::make_shared<AudioMixer>("Mixer");
        mixer->ExposeParameter("MusicVol");
        auto group = std::make_shared<AudioMixerGroup>(AudioMixerGroup{"Music", mixer, "MusicVol"});
        AudioSource* source = nullptr;
        world.Build([&] {
            source = &world.Create("Music").AddComponent<AudioSource>();
            // Keeps the source still until Play below.
            source->playOnAwake = false;
            source->outputAudioMixerGroup = group;
            // The clip is shorter than the 0.6 second wait, so only looping keeps it sounding up
            // to the volume change.
            source->clip = Tone(0.25);
            source->loop = true;
        });
        source->Play();
        Wait(0.6);
        mixer->SetFloat("MusicVol", -80);
        // No frames run here, so Update is called by hand to bring the new mixer volume to the
        // sound already playing.
        audio.Update();
        Wait(0.6);
    }
    // About 1.2 seconds are recorded and the volume falls halfway. The parts cover roughly 0.12 to
    // 0.48 and 0.78 to 1.14 seconds, clear of the start, the change and the end.
    const double before = Rms(wav, 0.1, 0.4), after = Rms(wav, 0.65, 0.95);
    std::filesystem::remove_all(wav.parent_path());
    std::exit(before > 0.1 && after < 0.01 ? 0 : 4);
}

[[noreturn]] void SilentChild() {
    ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    Log::Clear();
    OpenAlAudio audio;
    audio.Play({"tone", Tone(0.1), "Sounds", {}, true, false, 1, 0});
    audio.Update();
    // Play and Update must both do nothing without a device: no sound counts as playing, no error
    // is logged, and the one line is not repeated.
    const bool quiet = !audio.hasDevice() && audio.playing() == 0 && Log::Errors().empty() &&
                       Log::Messages().size() == 1 &&
                       Log::Messages()[0] == "sound: no audio device; playing silently";
    std::exit(quiet ? 0 : 4);
}

// The ALSA driver on a machine whose ALSA knows no device (an empty configuration): the libraries'
// own complaints stay off stderr.
[[noreturn]] void UnprobedChild() {
    const auto dir = Dir();
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "asound.conf") << "";
    ::setenv("ALSA_CONFIG_PATH", (dir / "asound.conf").c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "alsa", 1);
    ::unsetenv("ALSOFT_LOGLEVEL");
    const auto err = dir / "stderr.txt";
    std::fflush(stderr);
    // From here on, what C libraries print through stderr lands in the file. Only this child
    // process is affected; exit code 5 means the redirection itself failed.
    if (!std::freopen(err.c_str(), "w", stderr)) std::exit(5);
    Log::Clear();
    bool device = false;
    {
        OpenAlAudio audio;
        // Kept outside the scope, so that the device is destroyed, and anything printed while
        // closing is captured, before the file is read.
        device = audio.hasDevice();
    }
    std::fflush(stderr);
    std::ifstream in(err);
    const std::string printed{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove_all(dir);
    std::exit(!device && printed.find("ALSA lib") == std::string::npos &&
                      printed.find("AL lib") == std::string::npos
                  ? 0
                  : 4);
}

TEST(OpenAlAudio, AOneShotIsHeardAtItsLevel) {
    // EXPECT_EXIT runs the body in a child process, so the environment it sets ends with it.
    EXPECT_EXIT(OneShotChild(), ::testing::ExitedWithCode(0), "");
}

TEST(OpenAlAudio, LoopedMusicFollowsItsMixerDownToSilence) {
    EXPECT_EXIT(MusicChild(), ::testing::ExitedWithCode(0), "");
}

TEST(OpenAlAudio, WithoutADevicePlaysSilentlyAfterOneLogLine) {
    EXPECT_EXIT(SilentChild(), ::testing::ExitedWithCode(0), "");
}

TEST(OpenAlAudio, ADriverThatFindsNoDevicePrintsNothingOfItsOwn) {
    EXPECT_EXIT(UnprobedChild(), ::testing::ExitedWithCode(0), "");
}

} // namespace
