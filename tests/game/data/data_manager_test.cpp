/*
 * Checks how the data manager fills its properties from the store at creation and writes them back
 * through its setters. Tests prepare the store before creating the manager, because the values are
 * read then and later changes to the store do not reach the getters. The paired GetSet methods
 * read without an argument and write and save with one. Reopening the store separates what was
 * saved from what was only held in memory.
 */
#include "game/data/DataManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace platform;
using game::DataManager;
using testing_support::TestWorld;

namespace {

// The world owns the manager, so the reference is good only while the world keeps that object.
// Creating it inside Build means that its stored values are loaded when this returns.
DataManager& CreateDataManager(TestWorld& world) {
    DataManager* dm = nullptr;
    world.Build([&] { dm = &world.Create("DataManager").AddComponent<DataManager>(); });
    return *dm;
}

TEST(DataManager, FreshInstallWritesFirstRunValuesAndReadsDefaults) {
    TestWorld world;
    DataManager& dm = CreateDataManager(world);
    Store& s = world.store();
    // The fallback passed to each read differs from the expected value, so a key that was not
    // written fails the check instead of passing by its default.
    EXPECT_EQ(s.GetFloat("Sound", 1), -20.0f);
    EXPECT_EQ(s.GetFloat("Music", 1), -20.0f);
    EXPECT_EQ(s.GetInt("Ball0", -1), 1);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(s.GetInt("Ball" + std::to_string(n), -1), 0) << n;
    for (int n = 0; n <= 8; ++n)
        EXPECT_EQ(s.GetInt("BallVideoNum" + std::to_string(n), -1), 1) << n;
    EXPECT_FALSE(s.HasKey("Ball9"));
    // The values are in the store but not yet saved; they reach a reopened store only with a later
    // save.
    EXPECT_EQ(s.SaveCount(), 0); // the first-run step asks for no save

    EXPECT_EQ(dm.LevelNo, 0);
    EXPECT_EQ(dm.currentLevelNo, 1);
    EXPECT_EQ(dm.VibrateGetSet(), 1);
    EXPECT_EQ(dm.CurrentBallGetSet(), 0);
    EXPECT_EQ(dm.HighScoreGetSet(), "0");
    EXPECT_EQ(dm.TotalEarningGetSet(), 0);
    EXPECT_EQ(dm.SoundGetSet(), -20.0f);
    EXPECT_EQ(dm.RemoveAdsGetSet(), 0);
    EXPECT_EQ(dm.HighestNoGetSet(), 0);
    EXPECT_EQ(dm.ModeNum, 0);
    EXPECT_EQ(dm.FailAdsCounter, 0);
    EXPECT_TRUE(dm.GetBallUnlocked(0));
    EXPECT_FALSE(dm.GetBallUnlocked(1));
    EXPECT_FALSE(dm.GetBallUnlocked(42)); // never written
    dm.SetBallPref(3, 2);
    // The stored 2 is neither locked nor unlocked, which shows that the test is for exactly 1 and
    // not for any nonzero value.
    EXPECT_FALSE(dm.GetBallUnlocked(3)); // only 1 means unlocked
    EXPECT_EQ(DataManager::Instance.get(), &dm);
}

// The key "Sound" guards both audio values and "Ball0" guards the skin values, so one group can be
// written while the other is left as it is.
TEST(DataManager, FirstRunGuardsAreIndependent) {
    {
        TestWorld world; // skins known, sound unknown: only the sound values are written
        world.store().SetInt("Ball0", 1);
        world.store().SetInt("Ball4", 1);
        CreateDataManager(world);
        EXPECT_EQ(world.store().GetFloat("Music", 0), -20.0f);
        EXPECT_EQ(world.store().GetInt("Ball4", 0), 1);
        // Ball4 keeps its 1 and no video count appears, so the known "Ball0" skipped the whole
        // skin group.
        EXPECT_FALSE(world.store().HasKey("BallVideoNum0"));
    }
    {
        TestWorld world; // sound known, music missing: music reads 0 and stays unwritten
        world.store().SetFloat("Sound", -80.0f);
        DataManager& dm = CreateDataManager(world);
        EXPECT_EQ(dm.SoundGetSet(), -80.0f);
        EXPECT_EQ(dm.MusicGetSet(), 0.0f);
        EXPECT_FALSE(world.store().HasKey("Music"));
        EXPECT_EQ(world.store().GetInt("Ball0", 0), 1);
    }
}

// A setter that forgets to save, or saves twice, shows as a wrong step in the save count. The
// cases run one after another on the same manager, so the count is taken afresh before each one.
TEST(DataManager, EverySetterWritesAndSavesOnceAndGettersNeverReRead) {
    TestWorld world;
    DataManager& dm = CreateDataManager(world);
    struct Case {
        const char* key;
        std::function<void()> set;
    };
    // Each entry pairs a key, used only to name a failing case, with the setter call to try.
    const std::vector<Case> cases = {
        {"TotalEarning", [&] { dm.TotalEarningGetSet(7); }},
        {"Sound", [&] { dm.SoundGetSet(-80); }},
        {"Music", [&] { dm.MusicGetSet(-80); }},
        {"LevelNo", [&] { dm.LevelNoGetSet(2); }},
        {"CurrentLevelNo", [&] { dm.CurrentLevelNoGetSet(3); }},
        {"Vibrate", [&] { dm.VibrateGetSet(0); }},
        {"CurrentBall", [&] { dm.CurrentBallGetSet(5); }},
        {"RemoveAds", [&] { dm.RemoveAdsGetSet(1); }},
        {"UnlockAllBall", [&] { dm.UnlockAllBallGetSet(1); }},
        {"BallSelectionOnOneTime", [&] { dm.BallSelectionOnOneTimeGetSet(1); }},
        {"HighScore", [&] { dm.HighScoreGetSet("12A"); }},
        {"HighestNo", [&] { dm.HighestNoGetSet(64); }},
        {"HighestCounter", [&] { dm.HighestCounterGetSet(1); }},
    };
    for (auto& c : cases) {
        const int before = world.store().SaveCount();
        c.set();
        EXPECT_EQ(world.store().SaveCount(), before + 1) << c.key;
        EXPECT_FALSE(world.store().HasUnsavedChanges()) << c.key;
    }
    Store& reopened = world.ReopenStore();
    EXPECT_EQ(reopened.GetInt("CurrentBall", 0), 5);
    EXPECT_EQ(reopened.GetString("HighScore", ""), "12A");
    EXPECT_EQ(reopened.GetFloat("Sound", 0), -80.0f);

    reopened.SetInt("TotalEarning", 99); // written around the property
    // The getter still gives the 7 set above, because it answers from the field and not from the
    // store.
    EXPECT_EQ(dm.TotalEarningGetSet(), 7);
    dm.LevelNo = 4; // a direct field write persists nothing
    // The store still has the 2 written by LevelNoGetSet, although the field now holds 4.
    EXPECT_EQ(reopened.GetInt("LevelNo", 0), 2);
}

// A second manager reads the stored skin 4 for itself but does not take over Instance, and unlike
// a duplicate currency manager it is not removed.
TEST(DataManager, SecondInstanceLoadsAgainButTheFirstStaysInstanceAndBothSurviveLoads) {
    TestWorld world;
    world.engine().RegisterScene("Next", [](Scene&) {});
    DataManager& first = CreateDataManager(world);
    first.ModeNum = 1;
    first.CurrentBallGetSet(4);
    DataManager& second = CreateDataManager(world);
    EXPECT_EQ(DataManager::Instance.get(), &first);
    EXPECT_EQ(second.CurrentBallGetSet(), 4);
    // Handles replace the references here, because they can be tested after the load if an object
    // did not survive.
    Ref<DataManager> a = first, b = second;
    SceneManager::LoadScene("Next");
    world.RunFrames(2);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(a->ModeNum, 1); // transient values carry over scene loads
}

} // namespace
