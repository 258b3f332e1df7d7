/*
 * Starts the shipped game in a TestWorld and inspects the "GamePlay" scene that the builder makes.
 * The tests reach the built objects through the singletons DataManager, GameManager and UIManager,
 * and check that references, tags, colliders and switched-off states are what the game scripts
 * rely on. One test creates just the persistent objects, without a scene, and the last one presses
 * tap to play and lets the ball roll. Values in the store are set before the game starts, since
 * the progress is read during the start.
 */
#include "content/Game.h"
#include "content/gameplay/GamePlay.h"
#include "content/gameplay/UiBuild.h"
#include "content/shared/PersistentObjects.h"
#include "game/data/DataManager.h"
#include "game/frontend/UIManager.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "game/level/CurvedMission.h"
#include "game/level/FinishScenario.h"
#include "game/level/FinishScenario2.h"
#include "game/level/GameManager.h"
#include "game/level/PlayerCameraTargetPoint.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace platform;
using game::GameManager;
using testing_support::ShippedSettings;
using testing_support::StartShippedGamePlay;
using testing_support::TestWorld;

namespace {

// Looks at direct children only, so a tagged object deeper in the level is not counted. The result
// keeps the order of the children.
std::vector<GameObject*> ChildrenTagged(Transform& parent, const char* tag) {
    std::vector<GameObject*> out;
    for (Transform* child : parent.children())
        if (child->gameObject().CompareTag(tag)) out.push_back(&child->gameObject());
    return out;
}

TEST(GamePlayScene, DataManagerExistsBeforeTheSceneAndSurvivesReloads) {
    TestWorld world;
    StartShippedGamePlay(world, ShippedSettings(world));
    game::DataManager* data = game::DataManager::Instance.get();
    ASSERT_NE(data, nullptr);
    // Belonging to the persistent scene is what carries the object through LoadScene, which
    // replaces the game-play scene.
    EXPECT_EQ(&data->gameObject().scene(), &world.engine().persistentScene());
    world.engine().LoadScene("GamePlay");
    world.RunFrames(2);
    // The same address together with a count of one shows that the reload neither replaced the
    // DataManager nor added a second one beside it.
    EXPECT_EQ(game::DataManager::Instance.get(), data);
    EXPECT_EQ(world.engine().FindObjectsOfType<game::DataManager>(true).size(), 1u);
    // The GameManager is new after the reload, and it must have been wired to the DataManager that
    // survived.
    EXPECT_EQ(GameManager::Instance->_dataManager.get(), data);
}

TEST(GamePlayScene, AStoredLevelRowIsWrittenBeforeTheProgressStoreReadsIt) {
    TestWorld world;
    content::RunSettings settings = ShippedSettings(world);
    // The row is given through the run settings and not through the store, so the store can hold 2
    // afterwards only if creating the persistent objects wrote it there.
    settings.levelNo = 2;
    content::CreatePersistentObjects(world.engine(), settings);
    EXPECT_EQ(game::DataManager::Instance->LevelNo, 2);
    // The fallback of -1 tells a missing key from any stored row, including row 0.
    EXPECT_EQ(world.store().GetInt("LevelNo", -1), 2);
}

TEST(GamePlayScene, BallTableRowsCarryTheirLookAndALooseBallTemplate) {
    TestWorld world;
    StartShippedGamePlay(world, ShippedSettings(world));
    const GameManager& manager = *GameManager::Instance;
    ASSERT_EQ(manager._BallsInfo.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        const GameManager::BallsInfo& row = manager._BallsInfo[i];
        const int number = 2 << i;
        EXPECT_EQ(row.BallNoMat->label, std::to_string(number));
        EXPECT_EQ(row.BallColorMat->name, "Ball" + std::to_string(number) + "Color");
        // A fatal check, because the lines after it go through row.Ball.
        ASSERT_TRUE(row.Ball);
        EXPECT_TRUE(row.Ball->isTemplate());
        EXPECT_EQ(row.Ball->tag, "Untagged"); // the dropped half, not collected again
        const auto* ball = row.Ball->GetComponent<game::BallPhysics>();
        ASSERT_NE(ball, nullptr);
        // Number, index and scale are held twice, in the table row and in the template's own
        // BallPhysics. A copy of the template takes only the latter along, so the two have to
        // agree.
        EXPECT_EQ(ball->BallCurrentNo, number);
        EXPECT_EQ(ball->BallIndex, i);
        EXPECT_EQ(ball->BallScale, row.BallScale);
        EXPECT_NE(row.Ball->GetComponent<Rigidbody>(), nullptr);
    }
    // The expected colour is built from bytes divided by 255: 0xF2 is 242, which gives about
    // 0.949. Alpha is 1.
    EXPECT_EQ(manager._BallsInfo[0].BallColorMat->color,
              (Color{0xF2 / 255.0f, 0xC9 / 255.0f, 0x4C / 255.0f, 1}));
    EXPECT_FLOAT_EQ(manager._BallsInfo[10].BallScale, 1.5f);
}

TEST(GamePlayScene, LevelsWaitInactiveWithTheirDescriptorFinishAndFinale) {
    TestWorld world;
    StartShippedGamePlay(world, ShippedSettings(world));
    const GameManager& manager = *GameManager::Instance;
    // The checks after the loop use rows 0, 1 and 2, so at least three levels are needed before
    // going on.
    ASSERT_GE(manager._Levels.size(), 3u);
    for (std::size_t row = 0; row < manager._Levels.size(); ++row) {
        GameObject& parent = *manager._Levels[row].LevelParent;
        EXPECT_FALSE(parent.activeSelf()) << row;
        const auto* level = parent.GetComponent<game::LevelData>();
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->EndPos);
        // Picture names count from 1 while rows count from 0: row 0 shows "complete_level1".
        EXPECT_EQ(level->completeScreenBg, "complete_level" + std::to_string(row + 1));
        // The flag decides which finale is attached. If it is false, _Finish_Scene is set and
        // _Finish_Scene2 is empty; if true, the other way round. A level with both or neither
        // fails one of these two lines.
        EXPECT_EQ(bool(level->_Finish_Scene), !level->isFinishScanario2);
        EXPECT_EQ(bool(level->_Finish_Scene2), level->isFinishScanario2);
        const auto finishes = ChildrenTagged(parent.transform(), "Finish");
        // Exactly one, as a second "Finish" child would give the level two places that end it.
        ASSERT_EQ(finishes.size(), 1u);
        EXPECT_TRUE(finishes[0]->GetComponent<BoxCollider>()->isTrigger);
    }
    const auto& level1 = *manager._Levels[0].LevelParent->GetComponent<game::LevelData>();
    EXPECT_FALSE(level1.isCurved);
    EXPECT_FALSE(level1.isFinishScanario2);
    EXPECT_EQ(level1.EndPos->position(), Vec3(0, 0.5f, 100)); // 96 of track, 4 beyond its end

    // Level 2: a right turn shifting the track 4 to the right, later a reset that keeps it there.
    Transform& level2 = manager._Levels[1].LevelParent->transform();
    EXPECT_TRUE(level2.gameObject().GetComponent<game::LevelData>()->isCurved);
    const auto* turn = level2.Find("CurveVolume1")->gameObject().GetComponent<game::CurvedMission>();
    ASSERT_NE(turn, nullptr);
    // XAxis is the line the track ends up on, not the change made by the section. The reset below
    // therefore also has 4, although it moves nothing, and the end position lies at x = 4.
    EXPECT_EQ(turn->XAxis, 4);
    // A right turn is the kind with none of the three flags set; the left turn, the reset and the
    // straight shift each have their own.
    EXPECT_FALSE(turn->isSetCameraToLeft || turn->isResetCamera || turn->isStraightCurve);
    EXPECT_EQ(turn->transform().position().z, 30.5f); // at the start of the section
    const auto* reset = level2.Find("CurveVolume3")->gameObject().GetComponent<game::CurvedMission>();
    EXPECT_EQ(reset->XAxis, 4);
    EXPECT_TRUE(reset->isResetCamera);
    EXPECT_EQ(level2.Find("EndPos")->position(), Vec3(4, 0.5f, 110));
    // Level 3: a straight shift of its own duration, then a left turn back to the centre.
    Transform& level3 = manager._Levels[2].LevelParent->transform();
    const auto* shift = level3.Find("CurveVolume1")->gameObject().GetComponent<game::CurvedMission>();
    EXPECT_TRUE(shift->isStraightCurve);
    EXPECT_EQ(shift->straigthCurveLerpValue, 2);
    EXPECT_EQ(shift->XAxis, -3);
    EXPECT_TRUE(
        level3.Find("CurveVolume3")->gameObject().GetComponent<game::CurvedMission>()->isSetCameraToLeft);
}

TEST(GamePlayScene, PlayerBallIsBuiltTheWayItsControllerExpects) {
    TestWorld world;
    StartShippedGamePlay(world, ShippedSettings(world));
    GameObject& player = *GameManager::Instance->Player;
    // The player waits switched off, like the levels, until the game sets it up for a run.
    EXPECT_FALSE(player.activeSelf());
    EXPECT_EQ(player.tag, "Player");
    const auto& ball = *player.GetComponent<game::BallController>();
    EXPECT_EQ(ball.Ball_Rb.get(), player.GetComponent<Rigidbody>());
    // The ball itself is solid so that it can rest on the track, while the magnet's sphere further
    // down is a trigger and only senses what enters it.
    EXPECT_FALSE(player.GetComponent<SphereCollider>()->isTrigger);
    EXPECT_EQ(ball.TrackWidth, 4);
    EXPECT_EQ(ball.Manager.get(), GameManager::Instance.get());
    EXPECT_EQ(ball.BallSkin.size(), 9u);
    // No skin shows yet. The one picked by the stored CurrentBall is switched on later, as the tap
    // to play test checks with skin 4.
    for (const auto& skin : ball.BallSkin)
        EXPECT_FALSE(skin->activeSelf());
    // The body is the first child, with the shell and the number in its two slots.
    GameObject& body = player.transform().GetChild(0).gameObject();
    EXPECT_EQ(ball._BallPhysics->Ballbody.get(), body.GetComponent<MeshRenderer>());
    EXPECT_EQ(body.GetComponent<MeshRenderer>()->sharedMaterials.size(), 2u);
    EXPECT_TRUE(ball._BallPhysics->IsPlayer);
    EXPECT_EQ(ball._BallPhysics->BallCurrentNo, 2);
    EXPECT_FALSE(ball.Magnet_Trigger->activeSelf());
    EXPECT_TRUE(ball.Magnet_Trigger->GetComponent<SphereCollider>()->isTrigger);
    // As a descendant of the player, the target moves along with the ball; its follow axis is z,
    // the direction in which the ball rolls.
    EXPECT_TRUE(ball._camTarget->transform().IsChildOf(player.transform()));
    EXPECT_EQ(ball._camTarget->followAxis, Vec3(0, 0, 1));

    // The main camera is driven by the brain from the virtual camera that follows the camera target.
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->GetComponent<CameraBrain>(), nullptr);
    VirtualCamera* follow = nullptr;
    // The camera is found by what it follows and not by its name, so other virtual cameras may
    // exist in the scene. If several followed the target, the last one found would be checked.
    for (VirtualCamera* camera : world.engine().FindObjectsOfType<VirtualCamera>(true))
        if (camera->follow.get() == &ball._camTarget->transform()) follow = camera;
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->lookAt.get(), &ball._camTarget->transform());

    const game::UIManager& ui = *game::UIManager::Instance;
    EXPECT_TRUE(ui.GamePlayScreen->activeSelf());
    EXPECT_FALSE(ui.magnetBar->activeSelf());
    EXPECT_TRUE(ui.magnetFiller);
}

TEST(GamePlayScene, TapToPlaySetsTheStoredLevelRolling) {
    TestWorld world;
    // Both values must be in the store before the game starts. LevelNo is a row counted from 0, so
    // 1 is the second level, and CurrentBall 4 is the skin at index 4.
    world.store().SetInt("LevelNo", 1);
    world.store().SetInt("CurrentBall", 4);
    StartShippedGamePlay(world, ShippedSettings(world));
    world.RunSeconds(0.2); // the screen flow loads the level by itself
    ASSERT_TRUE(UiSystem::Get().Click(content::kTapToPlayButton));
    const GameManager& manager = *GameManager::Instance;
    EXPECT_TRUE(manager._Levels[1].LevelParent->activeSelf());
    EXPECT_FALSE(manager._Levels[0].LevelParent->activeSelf());
    const auto& ball = *manager.Player->GetComponent<game::BallController>();
    EXPECT_TRUE(ball.IsStartGame);
    EXPECT_TRUE(ball.BallSkin[4]->activeSelf());
    // Row 1 is a curved level, and starting it has to pass that on to the camera target.
    EXPECT_TRUE(ball._camTarget->iscurved);
    const float z = manager.Player->transform().position().z;
    world.RunSeconds(1);
    // The ball covers about 6 units along z in one second. The 0.2 on either side leaves room for
    // the physics steps and the start of the roll.
    EXPECT_NEAR(manager.Player->transform().position().z - z, 6, 0.2f);

    // The report has to describe the same state as the objects: row 1 is being played and is also
    // the stored row, and the finish has no time yet because the ball is still far from it.
    nlohmann::json report;
    content::gameplay::Report(world.engine(), report);
    EXPECT_EQ(report["levelRow"], 1);
    EXPECT_EQ(report["storedLevelNo"], 1);
    EXPECT_EQ(report["ball"]["rolling"], true);
    EXPECT_EQ(report["finish"]["handedOff"], false);
    EXPECT_TRUE(report["finish"]["time"].is_null());
    EXPECT_TRUE(Log::Errors().empty());
}

} // namespace
