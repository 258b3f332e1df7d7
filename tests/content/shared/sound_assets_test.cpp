/*
 * Checks the sound assets that content::AddSoundManager hangs on a SoundManager: first its clips,
 * then its two mixer groups, then what two managers in one world have in common. Each test makes a
 * fresh TestWorld, adds the manager inside world.Build and keeps a raw pointer to it for use while
 * that world lives. Nothing is played: the tests read fields, samples and mixer parameters.
 */
#include "content/shared/SoundAssets.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using game::SoundManager;

namespace {

TEST(SoundAssets, EveryClipOfTheManagerIsMadeAudibleAndWithinRange) {
    testing_support::TestWorld world;
    SoundManager* sound = nullptr;
    world.Build([&] { sound = &content::AddSoundManager(world.Create("SoundManager")); });
    // Pointers to members let one loop check the clips by field. The list is kept by hand, so a
    // clip field added to SoundManager is checked only once it is entered here.
    const platform::AudioClipRef SoundManager::*fields[] = {
        &SoundManager::MenuMusic,
        &SoundManager::GameMusic,
        &SoundManager::ClickSound,
        &SoundManager::hitSound,
        &SoundManager::dropSound,
        &SoundManager::GlassCrackSound,
        &SoundManager::GlassBreakSound,
        &SoundManager::GlassUnBrakableSound,
        &SoundManager::magnitPickSound,
        &SoundManager::SkinPickSound,
        &SoundManager::FinishCutsceneSound,
        &SoundManager::NormalGlassBreakSound,
        &SoundManager::BallDownEndHitSound,
        &SoundManager::BallDownEndSound,
        &SoundManager::FinishCutScene2BallHitNormalSound,
        &SoundManager::FinishCutScene2BallHitLastSound,
        &SoundManager::FinishCutScene2BallHitOnBasketSound,
        &SoundManager::SuccessSound,
        &SoundManager::FailedSound,
    };
    std::set<std::string> names;
    std::set<std::vector<float>> waveforms;
    for (auto field : fields) {
        const platform::AudioClipRef& clip = sound->*field;
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->name);
        names.insert(clip->name);
        ASSERT_FALSE(clip->samples().empty());
        // The length may be off by one sample: at 8000 samples a second, 4000 samples must give
        // 0.5 s to within 0.000125 s.
        EXPECT_NEAR(clip->length, double(clip->samples().size()) / clip->sampleRate, 1.0 / clip->sampleRate);
        float peak = 0;
        for (float s : clip->samples()) {
            // Tested before the peak, because std::max(peak, NaN) keeps the old peak and a NaN
            // sample would pass unnoticed.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.1f) << "audible";
        waveforms.insert(clip->samples());
    }
    // A set drops duplicates, so its size matches the field count only when no two clips share a
    // name.
    EXPECT_EQ(names.size(), std::size(fields));
    EXPECT_EQ(waveforms.size(), std::size(fields)) << "each clip sounds different";
    EXPECT_GE(sound->MenuMusic->length, 4.0);
}

TEST(SoundAssets, MixerExposesBothSwitchParametersBehindItsTwoGroups) {
    testing_support::TestWorld world;
    SoundManager* sound = nullptr;
    world.Build([&] { sound = &content::AddSoundManager(world.Create("SoundManager")); });
    ASSERT_TRUE(sound->sounds && sound->music);
    EXPECT_EQ(sound->sounds->mixer, sound->music->mixer) << "both parameters sit on the sounds group's mixer";
    EXPECT_EQ(sound->sounds->volumeParameter, SoundManager::kSoundParameter);
    EXPECT_EQ(sound->music->volumeParameter, SoundManager::kMusicParameter);
    EXPECT_TRUE(sound->sounds->mixer->GetFloat(SoundManager::kSoundParameter).has_value());
    EXPECT_TRUE(sound->sounds->mixer->GetFloat(SoundManager::kMusicParameter).has_value());
}

TEST(SoundAssets, ClipsAreMadeOnceAndSharedMixersAreNot) {
    testing_support::TestWorld world;
    SoundManager *first = nullptr, *second = nullptr;
    world.Build([&] {
        first = &content::AddSoundManager(world.Create("A"));
        second = &content::AddSoundManager(world.Create("B"));
    });
    EXPECT_EQ(first->hitSound, second->hitSound);
    EXPECT_EQ(content::SoundClip("hitSound"), first->hitSound);
    EXPECT_EQ(content::SoundClip("NoSuchClip"), nullptr);
    EXPECT_NE(first->sounds->mixer, second->sounds->mixer);
}

} // namespace
