// The effects in the game scenes: what effects.json asks for is built where it belongs, and a content
// folder without it builds none of it.
#include "content/Game.h"
#include "content/gameplay/GamePlay.h"
#include "content/infinity/InfinityScene.h"
#include "content/readers/EffectsData.h"
#include "content/shared/PersistentObjects.h"
#include "game/common/CameraBumps.h"
#include "game/frontend/UIManager.h"
#include "game/level/GameManager.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Visuals.h"
#include "platform/physics/Collider.h"
#include "platform/water/FloatingObject.h"
#include "platform/water/WaterSurface.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorld;

namespace {

// Both scene installers run whichever scene is wanted, so the caller picks one purely by the name
// given to LoadScene. The content folder is a parameter so that a test can pass an edited copy,
// while saved data goes to the world's own folder. The installers and the persistent objects take
// the settings, so these are filled in first.
void Start(TestWorld& world, const std::filesystem::path& contentDir, const char* scene) {
    content::RunSettings s;
    s.contentDir = contentDir;
    s.dataDir = world.dataDir();
    content::gameplay::Install(world.engine(), s);
    content::infinity::Install(world.engine(), s);
    content::CreatePersistentObjects(world.engine(), s);
    world.engine().LoadScene(scene);
    world.RunFrames(2);
}

// Looks only at the direct children of the screen and keeps the cameras whose orbit radius is
// above 0, so a camera nested deeper is not counted. A null screen gives an empty list, which
// makes a size check fail instead of crashing. The pointers are borrowed from the scene and must
// not outlive the world.
std::vector<VirtualCamera*> OrbitsUnder(const GameObject* screen) {
    std::vector<VirtualCamera*> out;
    if (!screen) return out;
    for (Transform* child : screen->transform().children())
        if (auto* camera = child->gameObject().GetComponent<VirtualCamera>();
            camera && camera->orbit.radius > 0)
            out.push_back(camera);
    return out;
}

TEST(EffectsScene, TheLevelSceneStandsInWaterWithItsSupportsScatterAndCameras) {
    TestWorld world;
    Start(world, content::BuiltInContentDir(), "GamePlay");
    // The expected numbers are read from the same folder the scene was built from, so retuning the
    // water level or the bumper in the file needs no change here.
    const content::effects::EffectsData fx = content::effects::LoadEffectsData(content::BuiltInContentDir());
    auto* water = world.engine().FindObjectOfType<water::WaterSurface>();
    ASSERT_TRUE(water);
    EXPECT_EQ(water->level(), fx.water->level);
    EXPECT_TRUE(water->follow) << "it keeps under the ball";
    EXPECT_EQ(world.engine().FindObjectsOfType<water::FloatingObject>().size(), fx.water->floating.size());

    // Every level's track has its supports, from under the floor down into the water, on its centre line.
    const game::GameManager& manager = *world.engine().FindObjectOfType<game::GameManager>(true);
    for (const auto& level : manager._Levels) {
        int supports = 0;
        for (Transform* child : level.LevelParent->transform().children()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test and other children of the level are skipped.
            if (child->gameObject().name.rfind("Support", 0) != 0) continue;
            ++supports;
            const Vec3 p = child->localPosition(), size = child->localScale();
            // The position is the box's centre and the scale its full height, so half the height
            // reaches either end: a box 4 high centred at y = -3 has its top at -1 and its foot at
            // -5.
            EXPECT_NEAR(p.y + 0.5f * size.y, -1, 1e-4f) << "its top meets the floor's bottom";
            EXPECT_LT(p.y - 0.5f * size.y, fx.water->level) << "its foot is in the water";
            EXPECT_FALSE(child->gameObject().GetComponent<BoxCollider>()) << "drawn only";
        }
        EXPECT_GT(supports, 1) << level.LevelParent->name;
    }

    const auto& ui = *game::UIManager::Instance;
    EXPECT_EQ(OrbitsUnder(ui.MainMenuScreen.get()).size(), 1u);
    // The assertion ends the test on a wrong count, so the [0] below never indexes an empty list.
    ASSERT_EQ(OrbitsUnder(ui.BallSelectionScreen.get()).size(), 1u);
    EXPECT_FALSE(OrbitsUnder(ui.BallSelectionScreen.get())[0]->inheritTargets)
        << "it circles the player ball";
    ASSERT_EQ(OrbitsUnder(ui.GameCompleteScreen.get()).size(), 1u);
    EXPECT_TRUE(OrbitsUnder(ui.GameCompleteScreen.get())[0]->inheritTargets) << "it circles the reached ball";
    EXPECT_TRUE(game::CameraBumps::Instance);
    const auto* follow = manager.Player->GetComponentInChildren<VirtualCamera>(true);
    EXPECT_EQ(follow->bumper.frequency, fx.bumper->frequency);
}

TEST(EffectsScene, TheEndlessSceneHasTheWaterAndTheCamerasToo) {
    TestWorld world;
    Start(world, content::BuiltInContentDir(), "InfiniteMode");
    EXPECT_TRUE(world.engine().FindObjectOfType<water::WaterSurface>());
    const auto& ui = *game::UIManager::Instance;
    EXPECT_EQ(OrbitsUnder(ui.BallSelectionScreen.get()).size(), 1u);
    EXPECT_TRUE(game::CameraBumps::Instance);
}

TEST(EffectsScene, WithoutTheFileNeitherSceneHasAnyOfIt) {
    for (const char* scene : {"GamePlay", "InfiniteMode"}) {
        // Each scene gets a fresh world and its own content copy, so the file is deleted from the
        // copy and not from the built-in folder.
        TestWorld world;
        testing_support::ContentCopy copy(world.dataDir());
        std::filesystem::remove(copy.dir() / content::effects::kEffectsFile);
        Start(world, copy.dir(), scene);
        EXPECT_FALSE(world.engine().FindObjectOfType<water::WaterSurface>(true)) << scene;
        EXPECT_TRUE(world.engine().FindObjectsOfType<water::FloatingObject>(true).empty()) << scene;
        for (const MeshRenderer* drawn : world.engine().FindObjectsOfType<MeshRenderer>(true))
            EXPECT_NE(drawn->gameObject().name.rfind("Support", 0), 0u) << scene;
        EXPECT_FALSE(game::CameraBumps::Instance) << scene;
        // Cameras may well exist without the file, so their settings are checked instead of their
        // absence: a radius of 0 is what OrbitsUnder treats as no orbit.
        for (const VirtualCamera* camera : world.engine().FindObjectsOfType<VirtualCamera>(true)) {
            EXPECT_EQ(camera->orbit.radius, 0) << scene << ": " << camera->gameObject().name;
            EXPECT_EQ(camera->bumper.frequency, 0) << scene << ": " << camera->gameObject().name;
        }
    }
}

} // namespace
