#pragma once
// A small level-mode scene for the level tests: a data manager, a level loader with an 11-row ball table
// and one level (floor, finish volume, end point and both finale rigs), the HUD fields, a main camera
// looking along +z, and the player ball built the way the scene builder builds it. The screen flow of
// the UIManager is off: these tests drive the ball themselves.
#include "game/data/DataManager.h"
#include "game/frontend/UIManager.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "game/level/FinishScenario.h"
#include "game/level/FinishScenario2.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/PlayerCameraTargetPoint.h"
#include "platform/camera/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedFingerSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace level_test {

using namespace platform;

struct RigOptions {
    bool tileFinale = false;
    bool curvedLevel = false;
    float trackWidth = 4;
    float finishZ = 200; // front face of the finish volume
    Vec3 endPos{0, 0.5f, 210};
    Vec3 cameraTargetOffset{0, 2, -5};
    Vec3 followAxis{1, 1, 1};
    int skin = 0;
};

// The first error line, to show with a failed "no errors" check.
inline std::string FirstError() {
    const auto errors = Log::Errors();
    return errors.empty() ? std::string() : errors.front();
}

inline MaterialRef NamedMaterial(const std::string& name) {
    return std::make_shared<Material>(Material{name, {}, {}, {}, false, {}});
}

struct LevelRig {
    testing_support::TestWorld& world;
    game::DataManager* data = nullptr;
    game::GameManager* manager = nullptr;
    game::LevelData* level = nullptr;
    game::UIManager* ui = nullptr;
    game::FinishScenario* glass = nullptr;
    game::FinishScenario2* tiles = nullptr;
    GameObject* finish = nullptr;
    GameObject* player = nullptr;
    game::BallController* ball = nullptr;
    game::BallPhysics* number = nullptr;
    game::PlayerCameraTargetPoint* target = nullptr;
    Rigidbody* body = nullptr;
    Camera* camera = nullptr;
    ScriptedFingerSource* fingers = nullptr;
    MaterialRef keptSlot = NamedMaterial("Kept");

    GameObject& Make(const std::string& name, Transform* parent = nullptr, bool active = true) {
        GameObject& o = world.Create(name, parent);
        o.SetActive(active);
        return o;
    }

    MeshRenderer& Body(GameObject& o) {
        auto& r = o.AddComponent<MeshRenderer>();
        r.sharedMaterials = {NamedMaterial("Shell"), NamedMaterial("Label"), keptSlot};
        return r;
    }

    std::vector<Ref<GameObject>> Skins(Transform& parent, const std::string& prefix) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < game::DataManager::kSkinCount; ++i)
            out.push_back(Make(prefix + std::to_string(i), &parent, false));
        return out;
    }

    explicit LevelRig(testing_support::TestWorld& w, const RigOptions& o = {}) : world(w) {
        world.Build([&] {
            data = &Make("DataManager").AddComponent<game::DataManager>();
            GameObject& cam = Make("Main Camera");
            cam.tag = "MainCamera";
            cam.transform().SetPosition({0, 5, -10});
            camera = &cam.AddComponent<Camera>();

            GameObject& floor = Make("Floor");
            floor.transform().SetPosition({0, -0.5f, 100});
            floor.transform().SetLocalScale({40, 1, 400});
            floor.AddComponent<BoxCollider>();

            manager = &Make("GameManager").AddComponent<game::GameManager>();
            for (int i = 0; i < 11; ++i) {
                game::GameManager::BallsInfo row;
                row.ballName = std::to_string(2 << i);
                row.BallScale = 1 + 0.1f * float(i);
                row.BallColorMat = NamedMaterial("Color" + std::to_string(i));
                row.BallNoMat = NamedMaterial("Number" + std::to_string(i));
                manager->_BallsInfo.push_back(row);
            }
            BuildLevel(o);

            ui = &Make("UIManager").AddComponent<game::UIManager>();
            GameObject& screen = Make("GamePlayScreen");
            GameObject& bar = Make("MagnetBar", &screen.transform());
            ui->GamePlayScreen = screen;
            ui->magnetBar = bar;
            ui->magnetFiller = Make("MagnetFiller", &bar.transform()).AddComponent<Image>();
            // Only the HUD fields the ball drives: the screen flow stays off, and the ball reaches the HUD
            // through Instance as it does in a game scene.
            ui->SetEnabled(false);
            game::UIManager::Instance = ui;

            BuildPlayer(o);
        });
        data->CurrentBallGetSet(o.skin);
        fingers = &InputSystem::Get().AddSource<ScriptedFingerSource>();
        world.RunFrames(1); // first frame: the loader finds the data manager, the HUD registers
    }

    void BuildLevel(const RigOptions& o) {
        GameObject& parent = Make("Level1");
        level = &parent.AddComponent<game::LevelData>();
        level->isCurved = o.curvedLevel;
        level->isFinishScanario2 = o.tileFinale;
        level->completeScreenBg = "complete_level1";
        GameObject& end = Make("EndPos", &parent.transform());
        end.transform().SetPosition(o.endPos);
        level->EndPos = end.transform();

        finish = &Make("Finish", &parent.transform());
        finish->tag = "Finish";
        finish->transform().SetPosition({0, 1.5f, o.finishZ + 0.5f});
        finish->transform().SetLocalScale({20, 3, 1});
        finish->AddComponent<BoxCollider>().isTrigger = true;

        GameObject& glassRig = Make("GlassWallFinale", &parent.transform());
        glass = &glassRig.AddComponent<game::FinishScenario>();
        GameObject& glassBall = Make("FinaleBall", &glassRig.transform(), false);
        Body(glassBall);
        glass->Ball = glassBall.transform();
        glass->Ball1_Skins = Skins(glassBall.transform(), "Ball1Skin");
        GameObject& ball2 = Make("FinaleBall2", &glassRig.transform());
        glass->Ball2 = ball2.transform();
        glass->Ball2_Skins = Skins(ball2.transform(), "Ball2Skin");
        GameObject& endBall = Make("EndBall", &glassRig.transform(), false);
        Body(endBall);
        glass->EndBall = endBall;
        glass->EndBallScreen = Skins(endBall.transform(), "EndSkin");
        level->_Finish_Scene = glass;

        GameObject& tileRig = Make("TileFinale", &parent.transform());
        tiles = &tileRig.AddComponent<game::FinishScenario2>();
        GameObject& tileBall = Make("FinaleBall", &tileRig.transform(), false);
        Body(Make("Body", &tileBall.transform()));
        tiles->Ball = tileBall.transform();
        tiles->Ball1_Skins = Skins(tileBall.transform(), "TileSkin");
        level->_Finish_Scene2 = tiles;

        parent.SetActive(false);
        manager->_Levels.push_back({parent});
    }

    void BuildPlayer(const RigOptions& o) {
        player = &Make("Player");
        player->tag = "Player";
        player->transform().SetPosition({0, 0.5f, 0});
        body = &player->AddComponent<Rigidbody>();
        player->AddComponent<SphereCollider>().radius = 0.5f;
        GameObject& bodyObject = Make("Body", &player->transform());
        number = &player->AddComponent<game::BallPhysics>();
        number->IsPlayer = true;
        number->Ballbody = Body(bodyObject);
        GameObject& targetObject = Make("CameraTarget", &player->transform());
        targetObject.transform().SetLocalPosition(o.cameraTargetOffset);
        target = &targetObject.AddComponent<game::PlayerCameraTargetPoint>();
        target->followAxis = o.followAxis;

        ball = &player->AddComponent<game::BallController>();
        ball->Ball_Rb = body;
        ball->ballFwdSpeed = 6;
        ball->ballHorSpeed = 10;
        ball->TrackWidth = o.trackWidth;
        ball->touchSensitivity = 1;
        ball->BallSkin = Skins(bodyObject.transform(), "PlayerSkin");
        ball->_BallPhysics = number;
        ball->GamePlayScreen = ui->GamePlayScreen;
        ball->magnetBar = ui->magnetBar;
        ball->magnetFiller = ui->magnetFiller;
        glass->outcome().completeScreen = ui;
        tiles->outcome().completeScreen = ui;
        ball->Magnet_Trigger = Make("MagnetTrigger", &player->transform(), false);
        ball->MagnetParticle = Make("MagnetParticle", &player->transform(), false);
        ball->_camTarget = target;
        ball->Manager = manager;
        player->SetActive(false);
        manager->Player = *player;
    }

    // Loads the level and the player ball the way the screen flow does.
    void Load() { manager->IntializeData(); }
    void LoadAndRoll() {
        Load();
        ball->IsStartGame = true;
    }

    // Finger events, delivered in the next frame's input step.
    void Down(int finger, float x) { fingers->Down(world.engine().unscaledTime(), finger, {x, 600}); }
    void Move(int finger, float x) { fingers->Move(world.engine().unscaledTime(), finger, {x, 600}); }
    void Up(int finger, float x) { fingers->Up(world.engine().unscaledTime(), finger, {x, 600}); }
    // Screen x whose world point at the steering depth lies `dx` to the right of the screen centre's.
    float PixelsFor(float dx) const {
        const float perPixel = camera->ScreenToWorldPoint(541, 600, game::BallController::kFingerDepth).x -
                               camera->ScreenToWorldPoint(540, 600, game::BallController::kFingerDepth).x;
        return 540 + dx / perPixel;
    }
    float x() const { return player->transform().position().x; }
    void PutBallAt(float ballX) {
        Vec3 p = player->transform().position();
        p.x = ballX;
        player->transform().SetPosition(p);
    }
};

} // namespace level_test
