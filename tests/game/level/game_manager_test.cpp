/*
 * Loads a level scene through LevelRig and checks what GameManager has settled by the time the
 * player ball wakes: the played row, its LevelData and the ball skin. Stored values are written
 * first, and Load then runs the wake-up that reads them, so each test sets its options and store
 * before that call. Rows or skins outside their tables get a usable value for the run while the
 * store keeps the old one. The remaining tests cover the single instance, the defaults of a ball
 * row and the copying of row materials onto a renderer.
 */
#include "tests/game/level/LevelRig.h"

#include <gtest/gtest.h>

using namespace level_test;
using game::GameManager;
using testing_support::TestWorld;

namespace {

// Records what the player ball sees when it wakes.
struct WakeProbe : Behaviour<WakeProbe> {
    // The results are static so that the test can read them without holding the component. They
    // outlast a test, so they only mean something after a Load in which the probe woke.
    static inline bool levelActive = false;
    static inline game::LevelData* level = nullptr;
    static inline int skin = -1;
    void Awake() override {
        levelActive = GameManager::Instance->_Levels.at(0).LevelParent->activeInHierarchy();
        level = GameManager::Instance->CurrentLevel.get();
        skin = GameManager::Instance->BallSkin_No;
    }
};

// The order matters because the ball reads the level and the skin once, in its own wake-up. If the
// manager set them later, the probe would record an inactive level, a null LevelData or another
// skin.
TEST(GameManager, SetsLevelAndSkinBeforeThePlayerWakes) {
    TestWorld world;
    RigOptions options;
    options.skin = 3;
    options.curvedLevel = true;
    LevelRig rig(world, options);
    rig.player->AddComponent<WakeProbe>(); // inactive object: wakes with the player
    ASSERT_FALSE(rig.player->activeSelf());

    rig.Load();

    EXPECT_TRUE(WakeProbe::levelActive);
    EXPECT_EQ(WakeProbe::level, rig.level);
    EXPECT_EQ(WakeProbe::skin, 3);
    EXPECT_TRUE(rig.player->activeInHierarchy());
    // The controller read both when it woke: the selected skin shows and the level's curve flag is copied.
    for (int i = 0; i < game::DataManager::kSkinCount; ++i)
        EXPECT_EQ(rig.ball->BallSkin[i]->activeSelf(), i == 3) << i;
    EXPECT_TRUE(rig.target->iscurved);
    EXPECT_EQ(rig.manager->CurrentLevelNo, 0);
}

// An out-of-range row is wrapped into 0 to 2 for a table of three. The negative case must also
// land in range: -1 becomes 2, where a plain C++ remainder would stay -1.
TEST(GameManager, StoredLevelRowOutsideTheTableIsWrappedForTheRunAndLoggedOnce) {
    struct Case {
        int stored;
        int row;
        bool logged;
    };
    const std::vector<Case> cases = {{0, 0, false}, {2, 2, false}, {3, 0, true}, {7, 1, true}, {-1, 2, true}};
    for (const Case& c : cases) {
        TestWorld world;
        world.store().SetInt("LevelNo", c.stored);
        RigOptions three;
        three.levels = 3;
        LevelRig rig(world, three);
        // The save count is taken after the rig is built, so that only writes made during the load
        // could change it.
        const int savesBefore = world.store().SaveCount();
        // Clearing here drops whatever building the rig logged, which lets the line count below
        // stand for the load alone.
        Log::Clear();

        rig.Load();

        EXPECT_EQ(rig.manager->CurrentLevelNo, c.row) << c.stored;
        EXPECT_EQ(rig.manager->CurrentLevel.get(),
                  rig.manager->_Levels[c.row].LevelParent->GetComponent<game::LevelData>());
        EXPECT_TRUE(rig.manager->_Levels[c.row].LevelParent->activeSelf());
        for (int other = 0; other < 3; ++other)
            if (other != c.row) {
                EXPECT_FALSE(rig.manager->_Levels[other].LevelParent->activeSelf());
            }
        // The in-memory row follows the played one so the next completion stores its successor; the store
        // keeps what it had until then.
        EXPECT_EQ(rig.data->LevelNo, c.row);
        // The default of -99 matches none of the cases, so a deleted key could not pass for a kept
        // value.
        EXPECT_EQ(world.store().GetInt("LevelNo", -99), c.stored);
        EXPECT_EQ(world.store().SaveCount(), savesBefore);
        EXPECT_EQ(Log::Lines().size(), c.logged ? 1u : 0u) << c.stored;
        if (c.logged) {
            EXPECT_TRUE(Log::Contains("stored LevelNo " + std::to_string(c.stored)));
        }
        EXPECT_TRUE(Log::Errors().empty()) << FirstError();
    }
}

// Unlike the level row, a bad skin is not wrapped: 9, -1 and 40 all give skin 0. The stored
// selection must survive, since only this run uses the replacement.
TEST(GameManager, StoredSkinOutsideTheSkinListShowsSkinZeroForTheRun) {
    for (const int stored : {9, -1, 40}) {
        TestWorld world;
        LevelRig rig(world);
        rig.data->CurrentBallGetSet(stored);
        Log::Clear();

        rig.Load();

        EXPECT_EQ(rig.manager->BallSkin_No, 0) << stored;
        EXPECT_TRUE(rig.ball->BallSkin[0]->activeSelf());
        EXPECT_EQ(rig.data->CurrentBallGetSet(), stored); // the selection itself is left alone
        EXPECT_EQ(world.store().GetInt("CurrentBall", -99), stored);
        EXPECT_EQ(Log::Lines().size(), 1u);
        EXPECT_TRUE(Log::Contains("stored CurrentBall " + std::to_string(stored)));
        EXPECT_TRUE(Log::Errors().empty()) << FirstError();
    }
}

// The two keys are easy to mix up. With five rows, using the 6 as a row would wrap to 1, so a
// result of 0 shows that LevelNo chose the level.
TEST(GameManager, LoadedRowIsTheRowNotTheLevelNumber) {
    TestWorld world;
    world.store().SetInt("LevelNo", 0);
    world.store().SetInt("CurrentLevelNo", 6); // the sixth level played, after the table wrapped
    RigOptions five;
    five.levels = 5;
    LevelRig rig(world, five);
    rig.Load();
    EXPECT_EQ(rig.manager->CurrentLevelNo, 0);
    EXPECT_EQ(rig.data->currentLevelNo, 6);
}

// The first manager to wake owns Instance, and a second one neither replaces it nor is
// deactivated.
TEST(GameManager, FirstInstanceStaysAndADuplicateIsKept) {
    TestWorld world;
    GameManager* first = nullptr;
    GameManager* second = nullptr;
    world.Build([&] {
        first = &world.Create("A").AddComponent<GameManager>();
        second = &world.Create("B").AddComponent<GameManager>();
    });
    world.RunFrames(1);
    EXPECT_EQ(GameManager::Instance.get(), first);
    EXPECT_TRUE(second->gameObject().activeInHierarchy());
}

// The row is built without a world or scene, so these values come from the struct's own
// initialisers.
TEST(GameManager, BallRowWithoutSceneValuesHasItsDefaults) {
    const GameManager::BallsInfo row;
    EXPECT_EQ(row.BallScale, 1.0f);
    EXPECT_EQ(row.BallCountNo, 2);
    EXPECT_EQ(row.Offsetx, 0.0f);
    EXPECT_EQ(row.Offsety, 0.0f);
    EXPECT_FALSE(row.Ball);
    EXPECT_EQ(row.BallColorMat, nullptr);
}

TEST(BallRowMaterials, FillSlotsZeroAndOneOfACopyAndKeepTheRest) {
    TestWorld world;
    LevelRig rig(world);
    MeshRenderer& renderer = *rig.number->Ballbody;
    const std::vector<MaterialRef> before = renderer.sharedMaterials;
    // This is a copy by value, so a change written into the shared asset would show up against it.
    const Material firstLook = *before[0];
    rig.glass->ChangeMaterial(renderer, 4);
    ASSERT_EQ(renderer.sharedMaterials.size(), 3u);
    EXPECT_EQ(renderer.sharedMaterials[0], rig.manager->_BallsInfo[4].BallColorMat);
    EXPECT_EQ(renderer.sharedMaterials[1], rig.manager->_BallsInfo[4].BallNoMat);
    EXPECT_EQ(renderer.sharedMaterials[2], rig.keptSlot);
    // The shared assets themselves are untouched.
    EXPECT_EQ(before[0]->name, firstLook.name);
    EXPECT_EQ(before[0]->color, firstLook.color);
    // Row 10 is the last of the table, which is why row 11 throws further down.
    rig.tiles->ChangeMaterial(renderer, 10);
    EXPECT_EQ(renderer.sharedMaterials[1], rig.manager->_BallsInfo[10].BallNoMat);

    // One slot is not enough: refused, and the renderer keeps its list.
    MeshRenderer& single = rig.Make("Single").AddComponent<MeshRenderer>();
    // The list has one entry while the change needs slots 0 and 1. The throw must come before slot
    // 0 is written, or the renderer would be left half changed.
    single.sharedMaterials = {rig.keptSlot};
    EXPECT_THROW(rig.glass->ChangeMaterial(single, 0), std::out_of_range);
    EXPECT_EQ(single.sharedMaterials[0], rig.keptSlot);
    EXPECT_THROW(rig.glass->ChangeMaterial(renderer, 11), std::out_of_range);
}

} // namespace
