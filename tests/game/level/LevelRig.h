#pragma once
// A level-mode scene for the level tests, from the test kit: the persistent services and the "GamePlay"
// scene as its builder builds it, on levels of the test's own (bare shipped levels: no hazards, one
// straight section, wide enough to steer over). The rig's level holds both finales, the one its flag
// plays and the other, so a test can see that the other is left alone. The screen flow of the UIManager
// is off: these tests drive the ball themselves.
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
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "tests/support/GameKit.h"

#include <optional>
#include <string>
#include <vector>

namespace level_test {

using namespace platform;
namespace gameplay = content::gameplay;

struct RigOptions {
    bool tileFinale = false;
    bool curvedLevel = false; // the level's last section is curved (with no shift)
    float finishZ = 200;      // front face of the finish volume, from the player's start
    Vec3 endPoint{0, 0.5f, 4};
    int levels = 1; // copies of the rig's level
    int skin = 0;
    // Over the shipped camera tuning.
    std::optional<Vec3> cameraTarget;
    std::optional<Vec3> followAxis;
};

// The first error line, to show with a failed "no errors" check.
inline std::string FirstError() {
    const auto errors = Log::Errors();
    return errors.empty() ? std::string() : errors.front();
}

inline MaterialRef NamedMaterial(const std::string& name) {
    return std::make_shared<Material>(Material{name, {}, {}, {}, false, {}});
}

// Where the shipped player starts.
inline float StartZ() {
    return testing_support::ShippedGamePlayData().player.startZ;
}

struct LevelRig {
    static constexpr float kLevelWidth = 10; // room beside the steering clamp for the curved-mode tests

    testing_support::TestWorld& world;
    testing_support::GameKit kit{world};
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
    // A third body slot that no row owns, on the player and the finale balls.
    MaterialRef keptSlot = NamedMaterial("Kept");

    GameObject& Make(const std::string& name, Transform* parent = nullptr) {
        return world.Create(name, parent);
    }

    explicit LevelRig(testing_support::TestWorld& w, const RigOptions& o = {}) : world(w) {
        gameplay::GamePlayData scene = testing_support::ShippedGamePlayData();
        if (o.cameraTarget) scene.camera.target = *o.cameraTarget;
        if (o.followAxis) scene.camera.followAxis = *o.followAxis;
        const gameplay::Level own =
            RigLevel(o, o.tileFinale ? gameplay::Finale::Tiles : gameplay::Finale::GlassWall);
        scene.levels.assign(std::size_t(o.levels), own);
        world.Build([&] {
            kit.BuildServices();
            data = kit.data;
            const gameplay::GamePlayParts parts = kit.BuildGamePlay(scene);
            manager = parts.manager;
            ui = parts.ui;
            camera = parts.mainCamera->GetComponent<Camera>();
            // Only the HUD fields the ball drives: the screen flow stays off, and the ball reaches the HUD
            // through Instance as it does in a game scene.
            ui->SetEnabled(false);
            game::UIManager::Instance = ui;

            GameObject& root = *manager->_Levels.front().LevelParent;
            level = root.GetComponent<game::LevelData>();
            finish = &root.transform().Find("Finish")->gameObject();
            AddOtherFinale(o, root);
            glass = &*level->_Finish_Scene;
            tiles = &*level->_Finish_Scene2;
            AddSlot(*glass->Ball->GetComponent<MeshRenderer>());
            AddSlot(*glass->EndBall->GetComponent<MeshRenderer>());
            AddSlot(*tiles->Ball->GetChild(0).gameObject().GetComponent<MeshRenderer>());

            player = parts.player.root;
            ball = parts.player.controller;
            number = &*ball->_BallPhysics;
            target = &*ball->_camTarget;
            body = &*ball->Ball_Rb;
            AddSlot(*number->Ballbody);
        });
        data->CurrentBallGetSet(o.skin);
        world.RunFrames(1); // first frame: the loader finds the data manager, the HUD registers
    }

    // Loads the level and the player ball the way the screen flow does.
    void Load() { manager->IntializeData(); }
    void LoadAndRoll() {
        Load();
        ball->IsStartGame = true;
    }

    // Finger events, delivered in the next frame's input step.
    void Down(int finger, float x) { kit.Down(finger, x); }
    void Move(int finger, float x) { kit.Move(finger, x); }
    void Up(int finger, float x) { kit.Up(finger, x); }
    float PixelsFor(float dx) const { return testing_support::GameKit::PixelsFor(*ball, dx); }
    float x() const { return player->transform().position().x; }
    float z() const { return player->transform().position().z; }
    void PutBallAt(float ballX) {
        Vec3 p = player->transform().position();
        p.x = ballX;
        player->transform().SetPosition(p);
    }

private:
    static gameplay::Level RigLevel(const RigOptions& o, gameplay::Finale kind) {
        gameplay::Level level = testing_support::BareLevel(StartZ() + o.finishZ + 1, kind);
        level.width = kLevelWidth;
        level.endPoint = o.endPoint;
        if (o.curvedLevel) {
            level.sections.front().length -= 1;
            level.sections.push_back({1, true});
        }
        return level;
    }

    // The finale the level's flag does not play, built beside the other at the end point.
    void AddOtherFinale(const RigOptions& o, GameObject& root) {
        const gameplay::Level other =
            RigLevel(o, o.tileFinale ? gameplay::Finale::GlassWall : gameplay::Finale::Tiles);
        const auto materials = testing_support::RowMaterialsOf(*manager);
        gameplay::BuildFinale(other, *level, root.transform(), level->EndPos->localPosition(),
                              testing_support::ShippedGamePlayData().skins, materials);
        if (level->_Finish_Scene) level->_Finish_Scene->outcome().completeScreen = ui;
        if (level->_Finish_Scene2) level->_Finish_Scene2->outcome().completeScreen = ui;
    }

    void AddSlot(MeshRenderer& renderer) const { testing_support::AddSlot(renderer, keptSlot); }
};

} // namespace level_test
