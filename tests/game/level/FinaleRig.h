#pragma once
// Small level-mode scenes for the finale tests: the parts a finale reaches (data and sound managers, the
// services, the level loader with an 11-row ball table, the screen flow with its completion screen, the
// main camera) and one level whose parent holds either a glass wall finale or a tile finale laid out
// along +z. The screen flow loads the level 0.1 s after the start, as in the game; the tests then play
// the finale from its MovePath, the way the player ball's hand-off starts it.
#include "game/audio/SoundManager.h"
#include "game/common/ObjectRotation.h"
#include "game/data/DataManager.h"
#include "game/frontend/UIManager.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "game/level/CamLerpWithTween.h"
#include "game/level/EndBox.h"
#include "game/level/FinishScenario.h"
#include "game/level/FinishScenario2.h"
#include "game/level/GameManager.h"
#include "game/level/GlassScript.h"
#include "game/level/LevelData.h"
#include "game/level/TileScript.h"
#include "game/services/AdMediationController.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/RemoteValues.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/ServiceRecorders.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace finale_test {

using namespace platform;

inline int NumberOf(int index) {
    return 2 << index;
}
inline int IndexOf(int number) {
    int index = 0;
    while (NumberOf(index) < number)
        ++index;
    return index;
}
inline MaterialRef Named(const std::string& name) {
    return std::make_shared<Material>(Material{name, {}, {}, {}, false, {}});
}

class FinaleWorld {
public:
    testing_support::TestWorld world;
    testing_support::ServiceRecorders services{world};
    game::DataManager* data = nullptr;
    game::GameManager* manager = nullptr;
    game::UIManager* ui = nullptr;
    game::LevelData* level = nullptr;
    GameObject* levelParent = nullptr;
    GameObject* mainCamera = nullptr;
    VirtualCamera* cv = nullptr;

    GameObject& Make(const std::string& name, Transform* parent = nullptr, bool active = true) {
        GameObject& o = world.Create(name, parent);
        o.SetActive(active);
        return o;
    }
    GameObject& MakeAt(const std::string& name, Transform& parent, Vec3 local, bool active = true) {
        GameObject& o = Make(name, &parent, active);
        o.transform().SetLocalPosition(local);
        return o;
    }
    MeshRenderer& Body(GameObject& o) {
        auto& r = o.AddComponent<MeshRenderer>();
        r.sharedMaterials = {Named("Shell"), Named("Label")};
        return r;
    }
    std::vector<Ref<GameObject>> Several(const std::string& prefix, Transform& parent, int count) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < count; ++i)
            out.push_back(Make(prefix + std::to_string(i), &parent, false));
        return out;
    }
    // A kinematic ball tagged "Ball" whose first child is its body, spun by a disabled ObjectRotation.
    GameObject& FlyingBall(const std::string& name, Transform& parent, Vec3 local, bool active) {
        GameObject& ball = MakeAt(name, parent, local, active);
        ball.tag = "Ball";
        auto& body = ball.AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        ball.AddComponent<SphereCollider>().radius = 0.5f;
        GameObject& mesh = Make("Body", &ball.transform());
        Body(mesh);
        auto& spin = mesh.AddComponent<game::ObjectRotation>();
        spin.speed = 360;
        spin.x = true;
        spin.SetEnabled(false);
        return ball;
    }

    // Everything but the finale, which `buildFinale` adds under the level parent (origin at z = 0).
    void Build(const std::function<void(Transform& levelRoot)>& buildFinale) {
        world.Build([&] {
            data = &Make("DataManager").AddComponent<game::DataManager>();
            BuildServices();
            BuildSound();
            mainCamera = &Make("Main Camera");
            mainCamera->tag = "MainCamera";
            mainCamera->transform().SetPosition({0, 5, -10});
            mainCamera->AddComponent<Camera>();
            mainCamera->AddComponent<CameraBrain>();
            mainCamera->AddComponent<game::CamLerpWithTween>().SetEnabled(false);

            GameObject& floor = Make("Floor");
            floor.transform().SetPosition({0, -0.5f, 20});
            floor.transform().SetLocalScale({40, 1, 80});
            floor.AddComponent<BoxCollider>();

            manager = &Make("GameManager").AddComponent<game::GameManager>();
            for (int i = 0; i < 11; ++i) {
                game::GameManager::BallsInfo row;
                row.ballName = std::to_string(NumberOf(i));
                row.BallScale = 1 + 0.1f * float(i);
                row.BallColorMat = Named("Color" + std::to_string(i));
                row.BallNoMat = Named("Number" + std::to_string(i));
                manager->_BallsInfo.push_back(row);
            }
            manager->FinishParticle = Make("FinishParticle", nullptr, false);
            // The loader activates a player; the finale tests start their finale without one.
            manager->Player = Make("PlayerStandIn", nullptr, false);

            levelParent = &Make("Level1");
            level = &levelParent->AddComponent<game::LevelData>();
            level->completeScreenBg = "complete_level1";
            cv = &Make("FinaleCamera", &levelParent->transform()).AddComponent<VirtualCamera>();
            buildFinale(levelParent->transform());
            levelParent->SetActive(false);
            manager->_Levels.push_back({*levelParent});
            BuildScreens();
        });
    }

    // Plays until the screen flow has loaded the level and the sound sources exist.
    void Begin() {
        world.RunSeconds(0.2);
        ASSERT_TRUE(levelParent->activeSelf());
        ASSERT_TRUE(Log::Errors().empty()) << Log::Errors().front();
    }

    double now() { return world.engine().time(); }
    int Cue(const char* clip) { return services.sounds().Count(clip); }
    // Unscaled times of each play of a cue.
    std::vector<double> CueTimes(const char* clip) {
        std::vector<double> out;
        for (const AudioPlay& play : services.sounds().plays())
            if (play.clipName == clip) out.push_back(play.time);
        return out;
    }
    bool CompletionShown() const { return ui->GameCompleteScreen->activeSelf(); }

    // Runs one frame at a time until `done` or `seconds` have passed; returns the time it became true.
    std::optional<double> RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = now() + seconds;
        while (now() < end) {
            world.RunFrames(1);
            if (done()) return now();
        }
        return std::nullopt;
    }

private:
    void BuildServices() {
        GameObject& object = Make("Services");
        auto& ads = object.AddComponent<game::AdMediationController>();
        ads.SdkKey = "finale-test-sdk-key";
        ads.SetEnabled(false);
        object.AddComponent<game::RemoteValues>().AdManager = &ads;
        object.AddComponent<game::EventAnalyticsHandler>();
    }

    // Every cue's clip is named after its field.
    void BuildSound() {
        auto mixer = std::make_shared<AudioMixer>("Master");
        mixer->ExposeParameter(game::SoundManager::kSoundParameter);
        mixer->ExposeParameter(game::SoundManager::kMusicParameter);
        auto& sound = Make("SoundManager").AddComponent<game::SoundManager>();
        sound.sounds = std::make_shared<AudioMixerGroup>(
            AudioMixerGroup{"Sounds", mixer, game::SoundManager::kSoundParameter});
        sound.music = std::make_shared<AudioMixerGroup>(
            AudioMixerGroup{"Music", mixer, game::SoundManager::kMusicParameter});
        sound.MenuMusic = MakeAudioClip("MenuMusic", 30);
        sound.FinishCutsceneSound = MakeAudioClip("FinishCutsceneSound", 0.5);
        sound.NormalGlassBreakSound = MakeAudioClip("NormalGlassBreakSound", 0.5);
        sound.BallDownEndHitSound = MakeAudioClip("BallDownEndHitSound", 0.5);
        sound.BallDownEndSound = MakeAudioClip("BallDownEndSound", 0.5);
        sound.FinishCutScene2BallHitNormalSound = MakeAudioClip("FinishCutScene2BallHitNormalSound", 0.5);
        sound.FinishCutScene2BallHitLastSound = MakeAudioClip("FinishCutScene2BallHitLastSound", 0.5);
        sound.FinishCutScene2BallHitOnBasketSound = MakeAudioClip("FinishCutScene2BallHitOnBasketSound", 0.5);
    }

    // The screen flow with what completion needs: the screens, the completion ball and the player's
    // numbered ball (on an object that never wakes), and the play HUD the flow enters at the start.
    void BuildScreens() {
        ui = &Make("UIManager").AddComponent<game::UIManager>();
        ui->GameMangerScript = manager;
        ui->MainMenuScreen = Make("MainMenuScreen", nullptr, false);
        GameObject& play = Make("GamePlayScreen", nullptr, false);
        ui->GamePlayScreen = play;
        ui->LevelText = Make("LevelText", &play.transform()).AddComponent<Text>();
        GameObject& complete = Make("GameCompleteScreen", nullptr, false);
        complete.AddComponent<Image>();
        ui->GameCompleteScreen = complete;
        ui->ComBall = Make("ComBall", &complete.transform()).AddComponent<Image>();
        ui->ComBallNumberText = Make("ComBallNumber", &complete.transform()).AddComponent<Text>();
        ui->CompleteParticle = Make("CompleteParticle", nullptr, false);
        for (int i = 0; i < 11; ++i) {
            ui->ComBallColors.push_back({});
            ui->ComBallNumber.push_back(NumberOf(i));
        }
        GameObject& player = Make("CompletionPlayer", nullptr, false);
        auto& number = player.AddComponent<game::BallPhysics>();
        auto& controller = player.AddComponent<game::BallController>();
        controller._BallPhysics = number;
        ui->PlayerController = controller;
        if (level->_Finish_Scene) level->_Finish_Scene->outcome().completeScreen = ui;
        if (level->_Finish_Scene2) level->_Finish_Scene2->outcome().completeScreen = ui;
    }
};

// A glass wall finale: Ball flies from the origin onto the swing's back seat; Ball2 waits on its front
// seat and flies through a row of walls 2 apart from z = 10, to `flightEndZ`.
struct GlassRig {
    FinaleWorld& w;
    game::FinishScenario* finale = nullptr;
    std::vector<game::GlassScript*> walls;
    GameObject* wallRow = nullptr;

    static constexpr float kFirstWallZ = 10, kWallSpacing = 2;

    GlassRig(FinaleWorld& world, const std::vector<int>& wallNumbers, float flightEndZ = 40) : w(world) {
        w.Build([&](Transform& root) { BuildFinale(root, wallNumbers, flightEndZ); });
    }

    void BuildFinale(Transform& root, const std::vector<int>& wallNumbers, float flightEndZ) {
        GameObject& rig = w.Make("GlassWallFinale", &root);
        rig.transform().SetPosition({0, 0.5f, 0});
        finale = &rig.AddComponent<game::FinishScenario>();
        finale->PlayonAwake = true;
        finale->CV = *w.cv;
        w.level->_Finish_Scene = finale;

        GameObject& ball = w.Make("FinaleBall", &rig.transform(), false);
        w.Body(ball);
        finale->Ball = ball.transform();
        finale->Ball1_Skins = w.Several("Ball1Skin", ball.transform(), 9);

        GameObject& spring = w.MakeAt("Spring", rig.transform(), {0, -0.5f, 3});
        spring.transform().SetLocalScale({1, 0.3f, 1});
        finale->Spring = spring.transform();
        GameObject& swing = w.MakeAt("Swing", rig.transform(), {0, 1, 3});
        finale->Swing = swing.transform();
        finale->PathPoints = {w.MakeAt("Flight0", rig.transform(), {0, 2.5f, 1}).transform(),
                              w.MakeAt("Flight1", rig.transform(), {0, 1.7f, 1.8f}).transform()};

        GameObject& ball2 = w.FlyingBall("FinaleBall2", swing.transform(), {0, 0.7f, 1.2f}, true);
        w.Make("LookAt", &ball2.transform());
        finale->Ball2 = ball2.transform();
        finale->Ball2_Skins = w.Several("Ball2Skin", ball2.transform().GetChild(0), 9);
        finale->PathPoints1 = {w.MakeAt("Launch0", rig.transform(), {0, 3, 6}).transform(),
                               w.MakeAt("Launch1", rig.transform(), {0, 1, kFirstWallZ - 2}).transform(),
                               w.MakeAt("Launch2", rig.transform(), {0, 1, flightEndZ}).transform()};

        GameObject& endBall = w.Make("EndBall", &rig.transform(), false);
        w.Body(endBall);
        endBall.AddComponent<Rigidbody>();
        endBall.AddComponent<SphereCollider>().radius = 0.5f;
        finale->EndBall = endBall;
        finale->EndBallScreen = w.Several("EndBallSkin", endBall.transform(), 9);
        finale->endParticle = w.Several("EndParticle", rig.transform(), 11);

        wallRow = &w.Make("Walls", &rig.transform());
        for (std::size_t i = 0; i < wallNumbers.size(); ++i)
            walls.push_back(&Wall(wallNumbers[i], kFirstWallZ + kWallSpacing * float(i)));
    }

    // The trigger volume on the wall, the pane as its first child, the intact and shattered glass.
    game::GlassScript& Wall(int number, float z) {
        GameObject& wall = w.MakeAt("Wall" + std::to_string(number), wallRow->transform(), {0, 1, z});
        auto& volume = wall.AddComponent<BoxCollider>();
        volume.isTrigger = true;
        volume.size = {4, 3, 1};
        GameObject& pane = w.Make("Pane", &wall.transform());
        pane.transform().SetLocalScale({4, 3, 0.1f});
        auto& glass = wall.AddComponent<game::GlassScript>();
        glass.FinishScenarioScript = finale;
        glass.BallCurrentNo = number;
        glass.Glass = w.Make("Glass", &wall.transform());
        glass.GlassBroken = w.Make("GlassBroken", &wall.transform(), false);
        return glass;
    }

    // The state the player ball's hand-off leaves, then MovePath.
    void Play(int number) {
        finale->BallCurrentNo = number;
        finale->CurrentBallIndex = IndexOf(number);
        finale->MovePath();
    }
    bool Stopped() const { return bool(finale->outcome().stoppedAt()); }
    int Shattered() const {
        int n = 0;
        for (const game::GlassScript* wall : walls)
            n += wall->GlassBroken->activeSelf() && !wall->Glass->activeSelf();
        return n;
    }
};

// A tile finale: one tile per number 2 apart from z = 3 (tile i at z = 3 + 2i), each on a spring at
// rest at Y scale 0.6, each throwing the ball sideways into the end box at x = 6.
struct TileRig {
    FinaleWorld& w;
    game::FinishScenario2* finale = nullptr;
    std::vector<game::TileScript*> tiles;
    game::EndBox* box = nullptr;
    GameObject* ball = nullptr;

    static constexpr float kSpringRest = 0.6f;
    static constexpr float TileZ(int i) { return 3 + 2 * float(i); }

    TileRig(FinaleWorld& world, const std::vector<int>& tileNumbers, float throwSeconds = 4) : w(world) {
        w.Build([&](Transform& root) { BuildFinale(root, tileNumbers, throwSeconds); });
    }

    void BuildFinale(Transform& root, const std::vector<int>& tileNumbers, float throwSeconds) {
        GameObject& rig = w.Make("TileFinale", &root);
        finale = &rig.AddComponent<game::FinishScenario2>();
        finale->PlayonAwake = true;
        finale->CV = *w.cv;
        finale->Cam = *w.mainCamera;
        w.level->_Finish_Scene2 = finale;
        w.level->isFinishScanario2 = true;

        ball = &w.FlyingBall("FinaleBall", rig.transform(), {0, 0.6f, 0}, false);
        finale->Ball = ball->transform();
        finale->Ball1_Skins = w.Several("BallSkin", ball->transform(), 9);
        const float lastZ = TileZ(int(tileNumbers.size()));
        finale->PathPoints = {w.MakeAt("Roll0", rig.transform(), {0, 0.6f, TileZ(0)}).transform(),
                              w.MakeAt("Roll1", rig.transform(), {0, 0.6f, lastZ}).transform()};

        GameObject& boxObject = w.MakeAt("EndBox", rig.transform(), {6, 1, 10});
        auto& boxVolume = boxObject.AddComponent<BoxCollider>();
        boxVolume.isTrigger = true;
        boxVolume.size = {2, 2, 2};
        box = &boxObject.AddComponent<game::EndBox>();
        box->FinishScenario2Script = finale;
        box->Balls = w.Several("BoxBall", boxObject.transform(), 11);
        box->Balls2 = w.Several("BoxExtra", boxObject.transform(), 2);
        box->EndBoxParticle = w.Make("EndBoxParticle", &boxObject.transform(), false);
        finale->EndBoxScript = box;

        GameObject& shots = w.Make("EndCamPoints", &rig.transform());
        w.MakeAt("Shot0", shots.transform(), {8, 4, 4});
        w.MakeAt("Shot1", shots.transform(), {9, 5, 6});
        finale->EndCamLerpPoints = shots.transform();

        for (std::size_t i = 0; i < tileNumbers.size(); ++i)
            tiles.push_back(&Tile(rig.transform(), tileNumbers[i], int(i), throwSeconds));
        finale->TilesScript.assign(tiles.begin(), tiles.end());
    }

    game::TileScript& Tile(Transform& rig, int number, int i, float throwSeconds) {
        const float z = TileZ(i);
        GameObject& tile = w.MakeAt("Tile" + std::to_string(number), rig, {0, 0, z});
        auto& volume = tile.AddComponent<BoxCollider>();
        volume.isTrigger = true;
        volume.center = {0, 0.5f, 0};
        volume.size = {1.6f, 1, 1.6f};
        auto& script = tile.AddComponent<game::TileScript>();
        script.FinishScenario2Script = finale;
        script.BallCurrentNo = number;
        script.PathMoveSpeed = throwSeconds;
        GameObject& spring = w.Make("Spring", &tile.transform());
        spring.transform().SetLocalScale({1, kSpringRest, 1});
        script.Spring = spring.transform();
        script.PathPoints = {w.MakeAt("Throw0", tile.transform(), {2.5f, 3, 0}).transform(),
                             w.MakeAt("Throw1", rig, {6, 3, 10}).transform(),
                             w.MakeAt("Throw2", rig, {6, 1, 10}).transform()};
        script.TriggerParticle = w.Make("TriggerParticle", &tile.transform()).AddComponent<ParticleSystem>();
        script.FinalTileParticle = w.Make("FinalTileParticle", &tile.transform(), false);
        return script;
    }

    void Play(int number) {
        finale->BallCurrentNo = number;
        finale->CurrentBallIndex = IndexOf(number);
        finale->MovePath();
    }
    float SpringY(int i) const { return tiles[std::size_t(i)]->Spring->localScale().y; }
    bool Landed() const { return !ball->activeSelf() && box->EndBoxParticle->activeSelf(); }
};

} // namespace finale_test
