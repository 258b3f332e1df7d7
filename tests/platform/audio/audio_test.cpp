/*
 * Tests playback through records instead of sound: sources play clips, and a recorder notes each
 * play with its clip, source, kind and level. AudioTest sets up one mixer with two groups, each
 * driven by its own decibel parameter, and AddSource builds sources routed through them. The tests
 * change mixer, source and listener volumes or advance simulated time, then read the recorder and
 * isPlaying.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using testing_support::TestWorld;

namespace {

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        mixer->ExposeParameter("SoundVol", 0);
        mixer->ExposeParameter("MusicVol", 0);
        // The last field must repeat a name exposed above, as it ties the group to its fader:
        // SoundVol moves Sounds and leaves Music alone.
        sounds = std::make_shared<AudioMixerGroup>(AudioMixerGroup{"Sounds", mixer, "SoundVol"});
        music = std::make_shared<AudioMixerGroup>(AudioMixerGroup{"Music", mixer, "MusicVol"});
    }
    AudioSource& AddSource(const char* name, AudioMixerGroupRef group, AudioClipRef clip = nullptr) {
        AudioSource* s = nullptr;
        // Group and clip are set inside Build, before the source wakes. playOnAwake is on by
        // default, so a source given a clip here starts by itself and adds a play record.
        world.Build([&] {
            s = &world.Create(name).AddComponent<AudioSource>();
            s->outputAudioMixerGroup = std::move(group);
            s->clip = std::move(clip);
        });
        return *s;
    }
    const std::vector<AudioPlay>& plays() { return AudioSystem::Get().recorder()->plays(); }

    TestWorld world;
    AudioMixerRef mixer = std::make_shared<AudioMixer>("Main");
    AudioMixerGroupRef sounds, music;
    AudioClipRef click = MakeAudioClip("Click", 0.2);
    AudioClipRef song = MakeAudioClip("Menu", 30);
};

struct LevelCase {
    float decibels;
    float sourceVolume;
    float expectedLevel;
};

class MixerLevel : public AudioTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MixerLevel, GroupDecibelsScaleTheRecordedLevel) {
    const LevelCase& c = GetParam();
    AudioSource& source = AddSource("Sfx", sounds);
    source.volume = c.sourceVolume;
    mixer->SetFloat("SoundVol", c.decibels);
    source.PlayOneShot(click);
    ASSERT_EQ(plays().size(), 1u);
    // The tolerance is tight enough to tell silence from 0.0001, the factor that -80 dB would
    // otherwise give.
    EXPECT_NEAR(plays()[0].level, c.expectedLevel, 1e-5f);
}

// The factor is 10^(dB/20) times the source volume: -20 dB gives 0.1, and with a volume of 0.5 the
// level is 0.05. At 30 dB the clamp to 20 gives a factor of 10, so 0.1 becomes 1.
INSTANTIATE_TEST_SUITE_P(Decibels, MixerLevel,
                         ::testing::Values(LevelCase{0, 1, 1}, LevelCase{-20, 1, 0.1f},
                                           LevelCase{-20, 0.5f, 0.05f}, LevelCase{-6.0206f, 1, 0.5f},
                                           LevelCase{-40, 1, 0.01f},
                                           LevelCase{-80, 1, 0},   // the bottom of the fader is silence
                                           LevelCase{-120, 1, 0},  // clamped to the bottom
                                           LevelCase{30, 0.1f, 1}, // clamped to +20 dB, ten times louder
                                           LevelCase{0, 2, 1}));   // a source's volume is at most 1

TEST_F(AudioTest, ThePlayRecordNamesClipSourceAndKind) {
    AudioSource& sfx = AddSource("SoundManager", sounds);
    AudioSource& bgm = AddSource("Radio", music);
    bgm.clip = song;
    bgm.loop = true;
    bgm.Play();
    sfx.PlayOneShot(click, 0.5f);
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[0].clipName, "Menu");
    EXPECT_EQ(plays()[0].sourceObject, "Radio");
    EXPECT_FALSE(plays()[0].oneShot);
    EXPECT_TRUE(plays()[0].loop);
    EXPECT_EQ(plays()[0].source.get(), &bgm);
    EXPECT_EQ(plays()[1].clipName, "Click");
    EXPECT_EQ(plays()[1].sourceObject, "SoundManager");
    EXPECT_TRUE(plays()[1].oneShot);
    EXPECT_FLOAT_EQ(plays()[1].level, 0.5f);
}

TEST_F(AudioTest, ListenerVolumeScalesEveryPlayAndIsClamped) {
    AudioSource& sfx = AddSource("Sfx", sounds);
    mixer->SetFloat("SoundVol", -20);
    AudioListener::SetVolume(0.5f);
    sfx.PlayOneShot(click);
    // -20 dB gives 0.1, and the listener halves it to 0.05.
    EXPECT_NEAR(plays().back().level, 0.05f, 1e-6f);
    AudioListener::SetVolume(0);
    sfx.PlayOneShot(click);
    EXPECT_EQ(plays().back().level, 0);

    AudioListener::SetVolume(3);
    EXPECT_EQ(AudioListener::volume(), 1);
    AudioListener::SetVolume(-1);
    EXPECT_EQ(AudioListener::volume(), 0);
    // NaN compares false with both bounds, so plain range checks would not catch it.
    AudioListener::SetVolume(std::nanf(""));
    EXPECT_EQ(AudioListener::volume(), 0);
}

TEST_F(AudioTest, ThePlayingLevelFollowsTheMixer) {
    AudioSource& bgm = AddSource("Music", music, song);
    mixer->SetFloat("MusicVol", -80);
    bgm.Play();
    // back() is used because building the source with a clip has already recorded one play.
    EXPECT_EQ(plays().back().level, 0);
    mixer->SetFloat("MusicVol", -20);
    // The mixer changed after Play, so the level has to be computed when asked for and not kept
    // from the start.
    EXPECT_NEAR(bgm.EffectiveLevel(), 0.1f, 1e-6f);
    EXPECT_TRUE(bgm.isPlaying());
}

TEST_F(AudioTest, ExposedParametersAreReadBackAndUnknownOnesRefused) {
    EXPECT_TRUE(mixer->SetFloat("SoundVol", -20));
    EXPECT_EQ(mixer->GetFloat("SoundVol"), -20);
    EXPECT_FALSE(mixer->SetFloat("Volume", -20));
    EXPECT_FALSE(mixer->GetFloat("Volume").has_value());
    EXPECT_FALSE(mixer->SetFloat("SoundVol", std::nanf("")));
    // The refused NaN must leave the earlier -20 in place.
    EXPECT_EQ(mixer->GetFloat("SoundVol"), -20);
    // Three calls were refused but two errors are expected, so one refusal stays quiet.
    ASSERT_EQ(Log::Errors().size(), 2u);
    EXPECT_NE(Log::Errors()[0].find("\"Volume\""), std::string::npos);
    EXPECT_NE(Log::Errors()[0].find("\"Main\""), std::string::npos);
}

TEST_F(AudioTest, AClipPlaysForItsLengthUnlessLoopedOrStopped) {
    AudioSource& once = AddSource("Once", sounds, MakeAudioClip("Jingle", 0.5));
    AudioSource& looped = AddSource("Looped", music, song);
    looped.loop = true;
    once.Play();
    looped.Play();
    once.PlayOneShot(click); // one-shots do not count as the source playing
    // At 0.4 s the 0.2 s click is over but the 0.5 s jingle still runs; at 0.6 s the jingle has
    // ended too.
    world.RunSeconds(0.4);
    EXPECT_TRUE(once.isPlaying());
    world.RunSeconds(0.2);
    EXPECT_FALSE(once.isPlaying());
    // Twice the song's 30 s, so without looping it would be over.
    world.RunSeconds(60);
    EXPECT_TRUE(looped.isPlaying());
    looped.Stop();
    EXPECT_FALSE(looped.isPlaying());
    // Just the explicit Stop counts; the jingle running out does not.
    EXPECT_EQ(AudioSystem::Get().recorder()->stops(), 1);
}

TEST_F(AudioTest, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    AudioSource* source = nullptr;
    world.Build([&] {
        source = &world.Create("Ambience").AddComponent<AudioSource>();
        source->clip = song;
        source->loop = true;
    });
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioSystem::Get().recorder()->Count("Menu"), 1);
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play(); // an inactive source plays nothing
    EXPECT_FALSE(source->isPlaying());
    source->gameObject().SetActive(true);
    // One play from the build and one from this activation: had the Play on the inactive source
    // been recorded, the count would be 3.
    EXPECT_EQ(AudioSystem::Get().recorder()->Count("Menu"), 2);
}

TEST_F(AudioTest, WithoutAClipNothingPlays) {
    AudioSource& source = AddSource("Empty", sounds);
    // A missing clip is an ordinary case: no record, no error and no playing state.
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(plays().empty());
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(AudioTest, ACopiedSourceStartsSilent) {
    AudioSource& original = AddSource("Original", music, song);
    original.loop = true;
    // Otherwise the copy would start by itself on waking, which could not be told from a copied
    // playing state.
    original.playOnAwake = false;
    original.Play();
    GameObject* copy = nullptr;
    world.Build([&] { copy = &Instantiate(original.gameObject()); });
    EXPECT_FALSE(copy->GetComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(original.isPlaying());
}

TEST(AudioClipTest, AClipFromARecipeMakesItsSamplesOnceAndOnlyWhenAsked) {
    int made = 0;
    // The recipe counts its own runs. Reading length must not trigger it, and the two samples()
    // calls below share one run, so the samples are kept after the first.
    const AudioClip clip("Beep", 0.5, 8, 1, [&made] {
        ++made;
        return std::vector<float>(4, 0.25f);
    });
    EXPECT_EQ(made, 0) << "a run that never plays the clip never pays for it";
    EXPECT_EQ(clip.length, 0.5);
    EXPECT_EQ(clip.samples().size(), 4u);
    EXPECT_EQ(clip.samples()[3], 0.25f);
    EXPECT_EQ(made, 1);
    // A clip made without a recipe has a length but no samples.
    EXPECT_TRUE(MakeAudioClip("Silent", 1)->samples().empty());
}

} // namespace
