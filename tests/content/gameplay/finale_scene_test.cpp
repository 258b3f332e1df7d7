// The finales of the shipped levels as the "GamePlay" scene builds them, played from the finish
// hand-off with every ball number the player can bring: the wall or tile of that number stops the ball,
// the ones before it shatter or bounce, none after it reacts, and the completion screen opens and stores
// the next level.
#include "content/Game.h"
#include "content/gameplay/GamePlay.h"
#include "content/readers/GamePlayData.h"
#include "content/shared/PersistentObjects.h"
#include "game/data/DataManager.h"
#include "game/frontend/UIManager.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "game/level/CamLerpWithTween.h"
#include "game/level/EndBox.h"
#include "game/level/FinaleRecord.h"
#include "game/level/FinishScenario.h"
#include "game/level/FinishScenario2.h"
#include "game/level/GameManager.h"
#include "game/level/GlassScript.h"
#include "game/level/TileScript.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <numeric>

using namespace platform;
using content::gameplay::Finale;
using game::GameManager;
using testing_support::ShippedSettings;
using testing_support::StartShippedGamePlay;
using testing_support::TestWorld;

namespace {

const content::gameplay::GamePlayData& Shipped() {
    static const auto data = content::gameplay::LoadGamePlayData(content::BuiltInContentDir());
    return data;
}

// The scene as a run starts it, with the stored level row `row`, played until the screen flow has loaded
// the level.
void StartLevel(TestWorld& world, int row) {
    content::RunSettings settings = ShippedSettings(world);
    settings.levelNo = row;
    StartShippedGamePlay(world, settings);
    world.RunSeconds(0.3);
    ASSERT_TRUE(GameManager::Instance && GameManager::Instance->CurrentLevel);
    ASSERT_EQ(GameManager::Instance->CurrentLevelNo, row);
}

// The player ball of ball index `index`, set rolling just before the finish volume.
void RollIntoFinishWith(int index) {
    GameManager& manager = *GameManager::Instance;
    GameObject& player = *manager.Player;
    auto& number = *player.GetComponent<game::BallPhysics>();
    number.BallIndex = index;
    number.BallCurrentNo = 2 << index;
    number.BallScale = manager._BallsInfo.at(std::size_t(index)).BallScale;
    number.Ballbody->transform().SetLocalScale(Vec3(number.BallScale));
    const Vec3 end = manager.CurrentLevel->EndPos->position();
    player.transform().SetPosition({end.x, 0.5f, end.z - 7});
    player.GetComponent<game::BallController>()->IsStartGame = true;
}

bool CompletionShown() {
    const game::UIManager* ui = game::UIManager::Instance.get();
    return ui && ui->GameCompleteScreen && ui->GameCompleteScreen->activeSelf();
}

const game::FinalePlay* LastFinale(TestWorld& world) {
    const auto& plays = world.engine().System<game::FinaleRecord>().plays;
    return plays.empty() ? nullptr : &plays.back();
}

void ExpectWallsUpTo(const game::FinishScenario& finale, int number) {
    Transform* walls = finale.transform().Find("Walls");
    ASSERT_NE(walls, nullptr);
    ASSERT_EQ(walls->childCount(), 11);
    for (Transform* child : walls->children()) {
        const game::GlassScript* wall = child->gameObject().GetComponent<game::GlassScript>();
        const bool before = wall->BallCurrentNo < number;
        EXPECT_EQ(wall->GlassBroken->activeSelf(), before) << wall->gameObject().name;
        EXPECT_EQ(wall->Glass->activeSelf(), !before) << wall->gameObject().name;
    }
}

void ExpectTilesUpTo(const game::FinishScenario2& finale, int index) {
    for (std::size_t i = 0; i < finale.TilesScript.size(); ++i) {
        const game::TileScript& tile = *finale.TilesScript[i];
        // A ball of 2 is thrown at once, without crossing the first tile.
        const int crossings = int(i) <= index && index > 0 ? 1 : 0;
        EXPECT_EQ(tile.TriggerParticle->playCount(), crossings) << tile.gameObject().name;
        EXPECT_EQ(tile.FinalTileParticle->activeSelf(), int(i) == index) << tile.gameObject().name;
    }
    for (std::size_t i = 0; i < finale.EndBoxScript->Balls.size(); ++i)
        EXPECT_EQ(finale.EndBoxScript->Balls[i]->activeSelf(), int(i) <= index) << i;
}

struct FinaleCase {
    int row;
    int index;
};

std::string Name(const ::testing::TestParamInfo<FinaleCase>& info) {
    return "Level" + std::to_string(info.param.row + 1) + "Ball" + std::to_string(2 << info.param.index);
}

std::vector<FinaleCase> EveryLevelAndNumber() {
    std::vector<FinaleCase> cases;
    for (int row = 0; row < int(Shipped().levels.size()); ++row)
        for (int index = 0; index < 11; ++index)
            cases.push_back({row, index});
    return cases;
}

class ShippedFinale : public ::testing::TestWithParam<FinaleCase> {};

TEST_P(ShippedFinale, StopsAtItsNumberAndOpensTheCompletionScreen) {
    const auto [row, index] = GetParam();
    const int number = 2 << index;
    TestWorld world;
    StartLevel(world, row);
    const game::LevelData& level = *GameManager::Instance->CurrentLevel;
    const int levels = int(GameManager::Instance->_Levels.size());
    RollIntoFinishWith(index);
    for (int frame = 0; frame < 60 * 20 && !CompletionShown(); ++frame)
        world.RunFrames(1);
    ASSERT_TRUE(CompletionShown());

    const game::FinalePlay* play = LastFinale(world);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->number, number);
    EXPECT_EQ(play->levelRow, row);
    ASSERT_TRUE(play->completeScreenTime);
    if (level.isFinishScanario2) {
        EXPECT_EQ(play->kind, "tiles");
        EXPECT_EQ(play->stoppedAt, "Tile" + std::to_string(number));
        ExpectTilesUpTo(*level._Finish_Scene2, index);
    } else {
        EXPECT_EQ(play->kind, "glass");
        EXPECT_EQ(play->stoppedAt, "Wall" + std::to_string(number));
        ExpectWallsUpTo(*level._Finish_Scene, number);
        EXPECT_TRUE(level._Finish_Scene->EndBall->activeSelf());
    }
    EXPECT_EQ(world.store().GetInt("LevelNo", -1), row + 1 < levels ? row + 1 : 0);
    EXPECT_EQ(world.store().GetInt("CurrentLevelNo", -1), 2);
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, ShippedFinale, ::testing::ValuesIn(EveryLevelAndNumber()), Name);

TEST(ShippedFinales, TakeOverTheCameraFromThePlayersAndEndTheTileShotOnTheMainCamera) {
    const auto& levels = Shipped().levels;
    bool tiles = false, glass = false;
    for (int row = 0; row < int(levels.size()); ++row) {
        TestWorld world;
        StartLevel(world, row);
        const game::LevelData& level = *GameManager::Instance->CurrentLevel;
        VirtualCamera* playing = CameraBrain::ActiveVirtualCamera();
        ASSERT_NE(playing, nullptr);
        EXPECT_TRUE(playing->transform().IsChildOf(GameManager::Instance->Player->transform()));
        RollIntoFinishWith(3);
        world.RunSeconds(1.5); // the hand-off's move to the end point takes 1 s
        const VirtualCamera* finaleCamera =
            level.isFinishScanario2 ? level._Finish_Scene2->CV.get() : level._Finish_Scene->CV.get();
        EXPECT_EQ(CameraBrain::ActiveVirtualCamera(), finaleCamera) << level.gameObject().name;
        if (level.isFinishScanario2) {
            tiles = true;
            const GameObject& camera = *level._Finish_Scene2->Cam;
            EXPECT_EQ(camera.GetComponent<Camera>(), Camera::main());
            EXPECT_FALSE(camera.GetComponent<game::CamLerpWithTween>()->enabled());
            for (int frame = 0;
                 frame < 60 * 12 && !level._Finish_Scene2->EndBoxScript->EndBoxParticle->activeSelf();
                 ++frame)
                world.RunFrames(1);
            EXPECT_FALSE(camera.GetComponent<CameraBrain>()->enabled());
            EXPECT_TRUE(camera.GetComponent<game::CamLerpWithTween>()->enabled());
        } else {
            glass = true;
        }
    }
    EXPECT_TRUE(tiles && glass);
}

// The tile finale's closing shot, from the ball's landing in the end box to the completion screen, for a
// ball thrown from the first tile, a middle one and the last: the main camera glides through its way
// points at one speed and one turn rate, with no jolt where one leg hands over to the next, and keeps the
// box in the picture.
TEST(ShippedFinales, TheTileClosingShotGlidesSteadilyWithTheBoxInView) {
    const auto& levels = Shipped().levels;
    int shots = 0;
    for (int row = 0; row < int(levels.size()); ++row) {
        if (levels[std::size_t(row)].finale != Finale::Tiles) continue;
        for (int index : {0, 3, 10}) {
            SCOPED_TRACE(levels[std::size_t(row)].file + ", ball " + std::to_string(2 << index));
            TestWorld world;
            StartLevel(world, row);
            const game::FinishScenario2& finale = *GameManager::Instance->CurrentLevel->_Finish_Scene2;
            RollIntoFinishWith(index);
            for (int frame = 0; frame < 60 * 20 && !finale.EndBoxScript->EndBoxParticle->activeSelf();
                 ++frame)
                world.RunFrames(1);
            ASSERT_TRUE(finale.EndBoxScript->EndBoxParticle->activeSelf()) << "the ball landed in the box";
            const Transform& eye = Camera::main()->transform();
            const Vec3 box = finale.EndBoxScript->transform().position();
            std::vector<float> speeds, turns;
            Vec3 was = eye.position();
            Quat facing = eye.rotation();
            while (!CompletionShown()) {
                ASSERT_LT(speeds.size(), 60u * 4) << "the completion screen opens";
                world.RunFrames(1);
                const float dt = float(world.engine().unscaledDeltaTime());
                speeds.push_back(glm::distance(eye.position(), was) / dt);
                turns.push_back(
                    glm::degrees(glm::angle(glm::normalize(glm::inverse(facing) * eye.rotation()))) / dt);
                was = eye.position();
                facing = eye.rotation();
                const Vec3 seen = Camera::main()->WorldToScreenPoint(box);
                EXPECT_TRUE(seen.z > 0 && seen.x > 0 && seen.x < 1080 && seen.y > 0 && seen.y < 1920)
                    << "the box is in the picture at " << world.engine().time() << " s";
            }
            // The frame that opens the completion screen may cut to the screen's own camera.
            speeds.pop_back(), turns.pop_back();
            ASSERT_GT(speeds.size(), 120u) << "the shot lasts until the completion screen";
            const auto mean = [](const std::vector<float>& v) {
                return std::accumulate(v.begin(), v.end(), 0.0f) / float(v.size());
            };
            const float speed = mean(speeds), turn = mean(turns);
            for (std::size_t i = 0; i < speeds.size(); ++i) {
                EXPECT_NEAR(speeds[i], speed, 0.05f * speed)
                    << "the camera's speed in frame " << i << " of the shot";
                EXPECT_NEAR(turns[i], turn, 0.15f * turn)
                    << "the camera's turn rate in frame " << i << " of the shot";
            }
            ++shots;
        }
    }
    EXPECT_GE(shots, 3);
}

// Where another shot takes the picture over, at the finale's start, at the glass finale's launch of its
// second ball and when the completion screen comes in over the finale, for each kind of finale: the
// camera eases across, with no frame that jumps it metres or turns it by tens of degrees.
TEST(ShippedFinales, TheCameraEasesOverAtTheFinalesStartAndAtTheCompletionScreen) {
    const auto& levels = Shipped().levels;
    for (const Finale kind : {Finale::GlassWall, Finale::Tiles}) {
        int row = 0;
        while (levels.at(std::size_t(row)).finale != kind)
            ++row;
        SCOPED_TRACE(levels[std::size_t(row)].file);
        TestWorld world;
        StartLevel(world, row);
        RollIntoFinishWith(3);
        const Transform& eye = Camera::main()->transform();
        Vec3 was = eye.position();
        Quat facing = eye.rotation();
        std::optional<int> started, completed;
        for (int frame = 0; frame < 60 * 20 && !(completed && frame > *completed + 60); ++frame) {
            world.RunFrames(1);
            if (!started && LastFinale(world)) started = frame;
            if (!completed && CompletionShown()) completed = frame;
            // The finale's first 2.5 s (its camera's takeover, and the glass finale's new shot of the
            // second ball at 1.5 s), and a second from the completion screen on.
            const auto within = [frame](std::optional<int> from, int frames) {
                return from && frame <= *from + frames;
            };
            if (within(started, 150) || within(completed, 60)) {
                EXPECT_LT(glm::distance(eye.position(), was), 0.6f) << "the camera jumps in frame " << frame;
                EXPECT_LT(glm::degrees(glm::angle(glm::normalize(glm::inverse(facing) * eye.rotation()))),
                          6.0f)
                    << "the camera turns in frame " << frame;
            }
            was = eye.position();
            facing = eye.rotation();
        }
        EXPECT_TRUE(started) << "the finale started";
        EXPECT_TRUE(completed) << "the completion screen came in";
    }
}

// The glass finale's second ball waits on the swing in view from the finale's start: for a ball of 16 it
// never shows another number (the first row's 2) before its launch dresses it in the player's.
TEST(ShippedFinales, TheSecondGlassBallShowsNoOtherNumberThanThePlayers) {
    const auto& levels = Shipped().levels;
    int row = 0;
    while (levels.at(std::size_t(row)).finale != Finale::GlassWall)
        ++row;
    TestWorld world;
    StartLevel(world, row);
    const game::FinishScenario& finale = *GameManager::Instance->CurrentLevel->_Finish_Scene;
    const auto& body = *finale.Ball2->GetChild(0).gameObject().GetComponent<MeshRenderer>();
    RollIntoFinishWith(3);
    int seen = 0;
    for (int frame = 0; frame < 60 * 8 && !CompletionShown(); ++frame) {
        world.RunFrames(1);
        if (!finale.Ball2->gameObject().activeInHierarchy()) continue;
        for (const MaterialRef& m : body.sharedMaterials)
            if (m && !m->label.empty() && m->label != "16") {
                EXPECT_TRUE(m->label.find_first_of("0123456789") == std::string::npos)
                    << "the second ball shows " << m->label << " at " << world.engine().time() << " s";
                ++seen;
            }
    }
    EXPECT_GT(seen, 0) << "the second ball waited on the swing";
}

} // namespace
