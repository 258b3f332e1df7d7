/*
 * Checks how the sound manager carries stored levels to the mixer, builds its two audio sources
 * and plays the menu music and the cues. Every test calls Create to put a data manager and a sound
 * manager into a world, and time then moves only when frames are run. The first frame applies the
 * levels, and the sources appear 0.02 s later, so tests of cues and switches run three frames
 * first. Results are read from the mixer, the store and a recorder that notes clip, source, level
 * and time of each play.
 */
#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "tests/support/ServiceRecorders.h"

#include <gtest/gtest.h>

#include <cmath>

using game::DataManager;
using game::SoundManager;
using platform::AudioSource;
using testing_support::ServiceRecorders;
using testing_support::TestWorld;

namespace {

// A frame of 1/100 s, so the sources' 0.02 s delay is two frames after the first.
constexpr double kSoundFrame = 0.01;

// Kept apart from the test fixture so that it can also be created as a plain local, which the
// stored-levels test does once for each case.
class SoundWorld {
public:
    SoundWorld() { world.SetFrameTime(kSoundFrame); }

    // The data manager and a sound manager whose every cue has a clip named after its field.
    SoundManager& Create() {
        // Both parameters are exposed before the scene is built, since the groups below refer to
        // them by name and the first frame writes their levels.
        mixer = std::make_shared<platform::AudioMixer>("Master");
        mixer->ExposeParameter(SoundManager::kSoundParameter);
        mixer->ExposeParameter(SoundManager::kMusicParameter);
        world.Build([&] {
            data = &world.Create("Data").AddComponent<DataManager>();
            // The object is kept because the manager adds its sources to it later, and Sources
            // lists them from there.
            object = &world.Create("SoundManager");
            sound = &object->AddComponent<SoundManager>();
            sound->sounds = std::make_shared<platform::AudioMixerGroup>(
                platform::AudioMixerGroup{"Sounds", mixer, SoundManager::kSoundParameter});
            sound->music = std::make_shared<platform::AudioMixerGroup>(
                platform::AudioMixerGroup{"Music", mixer, SoundManager::kMusicParameter});
            // The music clips last 30 s, so a run of 60 s goes past their end and tells a looping
            // source from one that has simply not finished.
            sound->MenuMusic = platform::MakeAudioClip("MenuMusic", 30);
            sound->GameMusic = platform::MakeAudioClip("GameMusic", 30);
            for (const Cue& cue : Cues())
                sound->*cue.clip = platform::MakeAudioClip(cue.clipName, 0.2);
        });
        return *sound;
    }

    // Ties a play method to the clip field that it must use. Through the member pointers one loop
    // can fill all the clips and another can call all the methods.
    struct Cue {
        void (SoundManager::*play)();
        platform::AudioClipRef SoundManager::*clip;
        const char* clipName;
    };
    // Method and field names do not always match: PlayFailSound goes with FailedSound, and
    // PlayGlassBrakeSound with GlassBreakSound. A cue missing from this table gets no clip and is
    // not checked.
    static std::vector<Cue> Cues() {
        return {
            {&SoundManager::PlayClickSound, &SoundManager::ClickSound, "ClickSound"},
            {&SoundManager::PlayHitSound, &SoundManager::hitSound, "hitSound"},
            {&SoundManager::PlayDropSound, &SoundManager::dropSound, "dropSound"},
            {&SoundManager::PlayGlassCrackSound, &SoundManager::GlassCrackSound, "GlassCrackSound"},
            {&SoundManager::PlayGlassBrakeSound, &SoundManager::GlassBreakSound, "GlassBreakSound"},
            {&SoundManager::PlayGlassUnBrakableSound, &SoundManager::GlassUnBrakableSound,
             "GlassUnBrakableSound"},
            {&SoundManager::PlayMagnitPickSound, &SoundManager::magnitPickSound, "magnitPickSound"},
            {&SoundManager::PlaySkinPickSound, &SoundManager::SkinPickSound, "SkinPickSound"},
            {&SoundManager::PlayFinishCutsceneSound, &SoundManager::FinishCutsceneSound,
             "FinishCutsceneSound"},
            {&SoundManager::PlayNormalGlassBreakSound, &SoundManager::NormalGlassBreakSound,
             "NormalGlassBreakSound"},
            {&SoundManager::PlayBallDownEndHitSound, &SoundManager::BallDownEndHitSound,
             "BallDownEndHitSound"},
            {&SoundManager::PlayBallDownEndSound, &SoundManager::BallDownEndSound, "BallDownEndSound"},
            {&SoundManager::PlayFinishCutScene2BallHitNormalSound,
             &SoundManager::FinishCutScene2BallHitNormalSound, "FinishCutScene2BallHitNormalSound"},
            {&SoundManager::PlayFinishCutScene2BallHitLastSound,
             &SoundManager::FinishCutScene2BallHitLastSound, "FinishCutScene2BallHitLastSound"},
            {&SoundManager::PlayFinishCutScene2BallHitOnBasketSound,
             &SoundManager::FinishCutScene2BallHitOnBasketSound, "FinishCutScene2BallHitOnBasketSound"},
            {&SoundManager::PlaySuccessSound, &SoundManager::SuccessSound, "SuccessSound"},
            {&SoundManager::PlayFailSound, &SoundManager::FailedSound, "FailedSound"},
        };
    }

    float Level(const char* parameter) { return mixer->GetFloat(parameter).value(); }
    // Returns an empty list until the manager has built its sources. After that the tests rely on
    // the order, music first and effects second.
    std::vector<AudioSource*> Sources() { return object->GetComponents<AudioSource>(); }

    // The world must stay first, because the recorders are built from it. The raw pointers below
    // stay null until Create has run.
    TestWorld world;
    ServiceRecorders recorders{world};
    platform::AudioMixerRef mixer;
    DataManager* data = nullptr;
    platform::GameObject* object = nullptr;
    SoundManager* sound = nullptr;
};

// Inheriting the world as well lets the tests use its members directly, and every test starts with
// a new one.
class SoundManagerTest : public ::testing::Test, public SoundWorld {};

TEST_F(SoundManagerTest, StoredLevelsReachTheMixerOnTheFirstFrameAsTheyAre) {
    struct Case {
        bool stored;
        float sound, music;
    };
    // Nothing stored: the first-run values. Values other than on and off pass unchanged.
    const Case cases[] = {{false, -20, -20}, {true, -80, -80}, {true, -80, -20}, {true, -35, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sound << " / " << c.music);
        // Each case needs its own first frame, so it uses a world of its own and leaves the
        // fixture's unused.
        SoundWorld w;
        if (c.stored) {
            w.world.store().SetFloat("Sound", c.sound);
            w.world.store().SetFloat("Music", c.music);
        }
        w.Create();
        // This reading shows that the levels checked after the frame were set by that frame and
        // not by building the scene.
        EXPECT_EQ(w.Level(SoundManager::kSoundParameter), 0.0f) << "untouched before the first frame";
        w.world.RunFrames(1);
        EXPECT_EQ(w.Level(SoundManager::kSoundParameter), c.sound);
        EXPECT_EQ(w.Level(SoundManager::kMusicParameter), c.music);
    }
}

TEST_F(SoundManagerTest, SourcesAreBuiltAfterTwoHundredthsOfASecondWithTheMenuMusicLooping) {
    Create();
    world.RunFrames(2); // Start at 0.01 s; the sources are due at 0.03 s
    // Two frames bring the clock to 0.02 s, which is only 0.01 s after Start, so neither a source
    // nor a play may exist yet.
    EXPECT_TRUE(Sources().empty());
    EXPECT_TRUE(recorders.sounds().plays().empty());

    world.RunFrames(1);
    const std::vector<AudioSource*> sources = Sources();
    ASSERT_EQ(sources.size(), 2u);
    // The two fields must point at the sources that were added, in this order, and each source
    // must feed the mixer group of its own kind.
    EXPECT_EQ(sound->MusicAudiosource.get(), sources[0]);
    EXPECT_EQ(sound->SoundsAudiosource.get(), sources[1]);
    EXPECT_EQ(sources[0]->outputAudioMixerGroup, sound->music);
    EXPECT_EQ(sources[1]->outputAudioMixerGroup, sound->sounds);

    ASSERT_EQ(recorders.sounds().plays().size(), 1u);
    const platform::AudioPlay& music = recorders.sounds().plays()[0];
    EXPECT_EQ(music.clipName, "MenuMusic");
    EXPECT_TRUE(music.loop);
    EXPECT_FALSE(music.oneShot);
    // Compared with a tolerance because steps of 0.01 s do not add up exactly in binary.
    EXPECT_NEAR(music.time, 0.03, 1e-9);
    world.RunSeconds(60); // longer than the clip
    EXPECT_TRUE(sound->MusicAudiosource->isPlaying());
    EXPECT_EQ(recorders.sounds().Count("GameMusic"), 0);
}

TEST_F(SoundManagerTest, SwitchSetsBothLevelsAndStoresThemAtOnce) {
    Create();
    world.RunFrames(3);
    // The level at which the music should be heard again after the switch has gone off and on.
    const float on = platform::AudioMixer::DecibelsToLinear(-20);

    sound->SoundOFF();
    EXPECT_EQ(Level(SoundManager::kSoundParameter), -80);
    EXPECT_EQ(Level(SoundManager::kMusicParameter), -80);
    EXPECT_EQ(data->SoundGetSet(), -80);
    EXPECT_EQ(data->MusicGetSet(), -80);
    // The switch silences the music through the mixer and does not stop the source. Turning sound
    // on again can therefore let it be heard without a second start.
    EXPECT_EQ(sound->MusicAudiosource->EffectiveLevel(), 0.0f) << "inaudible";
    EXPECT_TRUE(sound->MusicAudiosource->isPlaying()) << "but still running";

    // Reopening the store here, with no frame run since the switch, shows that SoundOFF saves by
    // itself.
    platform::Store& relaunched = world.ReopenStore();
    EXPECT_EQ(relaunched.GetFloat("Sound"), -80);
    EXPECT_EQ(relaunched.GetFloat("Music"), -80);

    sound->SoundON();
    EXPECT_EQ(Level(SoundManager::kSoundParameter), -20);
    EXPECT_EQ(Level(SoundManager::kMusicParameter), -20);
    EXPECT_EQ(data->SoundGetSet(), -20);
    EXPECT_EQ(data->MusicGetSet(), -20);
    EXPECT_FLOAT_EQ(sound->MusicAudiosource->EffectiveLevel(), on) << "audible where it is";
    EXPECT_EQ(recorders.sounds().Count("MenuMusic"), 1) << "not restarted";
    EXPECT_EQ(world.ReopenStore().GetFloat("Sound"), -20);
}

TEST_F(SoundManagerTest, WithSoundOffANewSceneStartsTheMusicInaudibly) {
    // The off levels are stored before the first frame, where they reach the mixer. The music
    // starts two frames later and so is silent from its beginning.
    world.store().SetFloat("Sound", -80);
    world.store().SetFloat("Music", -80);
    Create();
    world.RunFrames(3);
    ASSERT_EQ(recorders.sounds().plays().size(), 1u);
    EXPECT_EQ(recorders.sounds().plays()[0].level, 0.0f);
    EXPECT_TRUE(sound->MusicAudiosource->isPlaying());
}

TEST_F(SoundManagerTest, EachCuePlaysItsClipOnceOnTheEffectsSource) {
    Create();
    world.RunFrames(3);
    for (const Cue& cue : Cues()) {
        SCOPED_TRACE(cue.clipName);
        // Drops the start of the menu music and the cue before this one, so the single play left
        // must belong to the cue under test.
        recorders.sounds().Clear();
        (sound->*cue.play)();
        ASSERT_EQ(recorders.sounds().plays().size(), 1u);
        const platform::AudioPlay& play = recorders.sounds().plays()[0];
        EXPECT_EQ(play.clipName, cue.clipName);
        EXPECT_TRUE(play.oneShot);
        EXPECT_EQ(play.source.get(), sound->SoundsAudiosource.get());
        // Nothing was stored in this test, so the effects play at the first-run level of -20.
        EXPECT_FLOAT_EQ(play.level, platform::AudioMixer::DecibelsToLinear(-20));
    }
}

TEST_F(SoundManagerTest, CuesOfOneFrameOverlap) {
    Create();
    world.RunFrames(3);
    recorders.sounds().Clear();
    sound->PlayHitSound();
    sound->PlayHitSound();
    sound->PlayDropSound();
    // Two plays and no stop mean that the second hit does not cut off the first, as restarting one
    // shared clip would.
    EXPECT_EQ(recorders.sounds().Count("hitSound"), 2);
    EXPECT_EQ(recorders.sounds().Count("dropSound"), 1);
    EXPECT_EQ(recorders.sounds().stops(), 0);
    EXPECT_TRUE(sound->MusicAudiosource->isPlaying());
}

TEST_F(SoundManagerTest, CueWithoutClipOrSourcePlaysNothingAndASceneSourceIsUsedUntilTheSourcesExist) {
    Create();
    // Create runs no frame, so the manager has no effects source yet and the call must pass
    // without a play or an error.
    sound->PlayClickSound(); // before any source
    EXPECT_TRUE(recorders.sounds().plays().empty());

    AudioSource& sceneSource = world.Create("SceneSource").AddComponent<AudioSource>();
    sound->SoundsAudiosource = &sceneSource;
    sound->PlayClickSound();
    ASSERT_EQ(recorders.sounds().plays().size(), 1u);
    EXPECT_EQ(recorders.sounds().plays()[0].source.get(), &sceneSource);

    world.RunFrames(3);
    // The sources built at 0.03 s replace the one assigned by hand, so a scene source serves only
    // until then.
    EXPECT_NE(sound->SoundsAudiosource.get(), &sceneSource);
    recorders.sounds().Clear();
    // Now the source exists and the clip is missing, the opposite of the first call in this test.
    // It must stay just as silent.
    sound->SkinPickSound = nullptr;
    sound->PlaySkinPickSound();
    EXPECT_TRUE(recorders.sounds().plays().empty());
    EXPECT_TRUE(platform::Log::Errors().empty());
}

TEST_F(SoundManagerTest, FirstManagerStaysTheInstance) {
    Create();
    // A second manager in the same world must not take over the static instance, or callers would
    // move to one without clips or mixer groups.
    world.Build([&] { world.Create("Second").AddComponent<SoundManager>(); });
    EXPECT_EQ(SoundManager::instance.get(), sound);
}

TEST_F(SoundManagerTest, MissingMixerGroupStopsTheFirstFrameWithOneErrorLine) {
    Create();
    // Cleared before the first frame runs, so it is missing when the manager first needs it. The
    // failure must show as one logged line that names the manager.
    sound->sounds = nullptr;
    world.RunFrames(1);
    ASSERT_EQ(platform::Log::Errors().size(), 1u);
    EXPECT_NE(platform::Log::Errors()[0].find("SoundManager"), std::string::npos);
}

} // namespace
