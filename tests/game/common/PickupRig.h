#pragma once
// A level-mode scene for the pickup tests, registered as a scene so that a restart builds it again: the
// persistent data manager and services of the screen tests (adverts fill at once), and in the scene a
// floor, the level loader with an 11-row ball table and one level, the sound manager with the two pickup
// cues, the HUD's magnet bar, and the player ball built as the scene builder builds it (magnet volume
// with its own kinematic body, magnet effect, skin-change effect, 9 skins). Each test places its objects
// through `place`, which runs on every build of the scene.
#include "game/audio/SoundManager.h"
#include "game/common/Magnet.h"
#include "game/common/SkinTrigger.h"
#include "game/frontend/UIManager.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/MagnetTrigger.h"
#include "game/level/PlayerCameraTargetPoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "tests/game/frontend/ScreenRig.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pickup_test {

using namespace platform;
using frontend_test::Named;

inline float RowScale(int row) {
    return 1 + 0.1f * float(row);
}

struct PickupRig {
    static constexpr const char* kScene = "PickupTest";
    static constexpr float kSpeed = 6;
    static constexpr float kMagnetRadius = 3;

    testing_support::TestWorld world;
    frontend_test::PersistentRig persistent{world};

    // Set before Start().
    int playerRow = 2; // the player shows 8
    int levelNumber = 3;
    int storedSkin = 2;
    bool rolling = true;       // the ball rolls along +z from z = 0 once the level is loaded
    bool magnetOwnBody = true; // the magnet volume is a body of its own, as the scene builder makes it
    std::function<void(PickupRig&)> place;

    // Of the scene as last built.
    game::GameManager* manager = nullptr;
    game::UIManager* ui = nullptr;
    GameObject* level = nullptr;
    GameObject* player = nullptr;
    game::BallController* ball = nullptr;
    game::BallPhysics* number = nullptr;
    Rigidbody* body = nullptr;
    GameObject* magnetVolume = nullptr;
    game::MagnetTrigger* attraction = nullptr;
    GameObject* magnetParticle = nullptr;
    GameObject* skinChange = nullptr;

    game::DataManager& data() { return *persistent.data; }

    void Start() {
        world.store().SetInt("CurrentBall", storedSkin);
        world.Build([&] { persistent.Create(); });
        // The scene builder makes the analytics handler persistent with the other services.
        world.engine().DontDestroyOnLoad(persistent.analytics->gameObject());
        data().currentLevelNo = levelNumber;
        world.engine().RegisterScene(kScene, [this](Scene&) { Build(); });
        Restart();
    }

    // Loads the scene afresh and plays the level from the start, as a restart does.
    void Restart() {
        world.engine().LoadScene(kScene);
        world.RunFrames(5); // the scene loads, the loader finds the data, adverts are ready
        manager->IntializeData();
        ball->IsStartGame = rolling;
    }

    const game::GameManager::BallsInfo& Row(int row) const { return manager->_BallsInfo.at(row); }

    // A loose ball of a row, tagged "Ball" as the level builder tags them, resting on the floor.
    game::BallPhysics& LooseBall(int row, float x, float z) {
        const float radius = 0.5f * RowScale(row);
        GameObject& ball = world.engine().Instantiate(*Row(row).Ball, Vec3(x, radius, z));
        ball.tag = "Ball";
        return *ball.GetComponent<game::BallPhysics>();
    }
    // A trigger box across the track whose front face is at z.
    GameObject& Volume(const std::string& name, float z, float width = 1) {
        GameObject& o = world.Create(name, &level->transform());
        o.transform().SetPosition({0, 1, z + 0.5f});
        o.transform().SetLocalScale({width, 2, 1});
        o.AddComponent<BoxCollider>().isTrigger = true;
        return o;
    }
    game::Magnet& MagnetPickup(float z) { return Volume("Magnet", z).AddComponent<game::Magnet>(); }
    game::SkinTrigger& SkinPickup(float z) {
        GameObject& o = Volume("SkinPickup", z);
        auto& pickup = o.AddComponent<game::SkinTrigger>();
        pickup.Skins = Skins(o.transform(), "Preview");
        return pickup;
    }

    // Game time of the first frame after which `done` holds, at most `seconds` from now.
    std::optional<double> RunUntil(const std::function<bool()>& done, double seconds = 10) {
        const double end = world.engine().time() + seconds;
        while (world.engine().time() < end) {
            world.RunFrames(1);
            if (done()) return world.engine().time();
        }
        return std::nullopt;
    }

    std::vector<std::string> Reported() { return persistent.Reported(); }
    std::vector<std::string> CustomEvents() { return persistent.CustomEvents(); }
    int SoundCount(const char* clip) { return persistent.recorders.sounds().Count(clip); }
    std::size_t RewardedShows() { return persistent.AdCalls(services::AdCallKind::ShowRewardedAd); }

private:
    GameObject& Make(const std::string& name, Transform* parent = nullptr, bool active = true) {
        GameObject& o = world.Create(name, parent);
        o.SetActive(active);
        return o;
    }

    std::vector<Ref<GameObject>> Skins(Transform& parent, const std::string& prefix) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < game::DataManager::kSkinCount; ++i)
            out.push_back(Make(prefix + std::to_string(i), &parent, false));
        return out;
    }

    MeshRenderer& Body(GameObject& o) {
        auto& r = o.AddComponent<MeshRenderer>();
        r.sharedMaterials = {Named("Shell"), Named("Label")};
        return r;
    }

    void Build() {
        GameObject& floor = Make("Floor");
        floor.transform().SetPosition({0, -0.5f, 100});
        floor.transform().SetLocalScale({40, 1, 400});
        floor.AddComponent<BoxCollider>();

        manager = &Make("GameManager").AddComponent<game::GameManager>();
        for (int i = 0; i < 11; ++i) {
            game::GameManager::BallsInfo row;
            row.ballName = std::to_string(2 << i);
            row.BallScale = RowScale(i);
            row.BallColorMat = Named("Color" + std::to_string(i));
            row.BallNoMat = Named("Number" + std::to_string(i));
            row.Ball = BallTemplate(i);
            manager->_BallsInfo.push_back(row);
        }
        level = &Make("Level");
        level->AddComponent<game::LevelData>();
        manager->_Levels.push_back({*level});

        auto& sound = Make("SoundManager").AddComponent<game::SoundManager>();
        auto mixer = std::make_shared<AudioMixer>("Mixer");
        mixer->ExposeParameter(game::SoundManager::kSoundParameter);
        mixer->ExposeParameter(game::SoundManager::kMusicParameter);
        sound.sounds = std::make_shared<AudioMixerGroup>(
            AudioMixerGroup{"Sounds", mixer, game::SoundManager::kSoundParameter});
        sound.music = std::make_shared<AudioMixerGroup>(
            AudioMixerGroup{"Music", mixer, game::SoundManager::kMusicParameter});
        sound.magnitPickSound = MakeAudioClip("magnet", 0.2);
        sound.SkinPickSound = MakeAudioClip("skin", 0.2);

        ui = &Make("UIManager").AddComponent<game::UIManager>();
        GameObject& screen = Make("GamePlayScreen");
        GameObject& bar = Make("MagnetBar", &screen.transform(), false);
        ui->GamePlayScreen = screen;
        ui->magnetBar = bar;
        ui->magnetFiller = Make("MagnetFiller", &bar.transform()).AddComponent<Image>();
        ui->magnetFiller->SetFillAmount(0);
        // Only the HUD fields the pickups drive; the screen flow stays off.
        ui->SetEnabled(false);
        game::UIManager::Instance = ui;

        BuildPlayer();
        level->SetActive(false);
        if (place) place(*this);
    }

    Ref<GameObject> BallTemplate(int i) {
        GameObject& ball = world.engine().CreateTemplate("Ball" + std::to_string(2 << i));
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>().radius = 0.5f * RowScale(i);
        GameObject& bodyObject = Make("Body", &ball.transform());
        bodyObject.transform().SetLocalScale(Vec3(RowScale(i)));
        auto& n = ball.AddComponent<game::BallPhysics>();
        n.BallScale = RowScale(i);
        n.BallIndex = i;
        n.BallCurrentNo = 2 << i;
        n.Ballbody = Body(bodyObject);
        return ball;
    }

    void BuildPlayer() {
        player = &Make("Player");
        player->tag = "Player";
        player->transform().SetPosition({0, 0.5f, 0});
        body = &player->AddComponent<Rigidbody>();
        player->AddComponent<SphereCollider>().radius = 0.5f;
        GameObject& bodyObject = Make("Body", &player->transform());
        bodyObject.transform().SetLocalScale(Vec3(RowScale(playerRow)));
        number = &player->AddComponent<game::BallPhysics>();
        number->IsPlayer = true;
        number->BallIndex = playerRow;
        number->BallCurrentNo = 2 << playerRow;
        number->BallScale = RowScale(playerRow);
        number->Ballbody = Body(bodyObject);
        auto& target =
            Make("CameraTarget", &player->transform()).AddComponent<game::PlayerCameraTargetPoint>();

        magnetVolume = &Make("MagnetTrigger", &player->transform(), false);
        if (magnetOwnBody) {
            auto& magnetBody = magnetVolume->AddComponent<Rigidbody>();
            magnetBody.isKinematic = true;
            magnetBody.useGravity = false;
        }
        auto& sphere = magnetVolume->AddComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = kMagnetRadius;
        attraction = &magnetVolume->AddComponent<game::MagnetTrigger>();
        magnetParticle = &Make("MagnetParticle", &player->transform(), false);
        skinChange = &Make("BallSkinChangeParticle", &player->transform(), false);

        ball = &player->AddComponent<game::BallController>();
        ball->Ball_Rb = body;
        ball->ballFwdSpeed = kSpeed;
        ball->ballHorSpeed = 10;
        ball->TrackWidth = 4;
        ball->BallSkin = Skins(bodyObject.transform(), "PlayerSkin");
        ball->GamePlayScreen = ui->GamePlayScreen;
        ball->magnetBar = ui->magnetBar;
        ball->magnetFiller = ui->magnetFiller;
        ball->SparkParticle = Make("SparkParticle", &player->transform()).AddComponent<ParticleSystem>();
        ball->_BallPhysics = number;
        ball->Magnet_Trigger = *magnetVolume;
        ball->MagnetParticle = *magnetParticle;
        ball->BallSkinChangeParticle = *skinChange;
        ball->_camTarget = target;
        ball->Manager = manager;
        attraction->_ballController = *ball;
        player->SetActive(false);
        manager->Player = *player;
    }
};

} // namespace pickup_test
