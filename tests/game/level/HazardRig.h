#pragma once
// A level-mode scene for the hazard tests, registered as a scene so that a failure's reload builds it
// again: the persistent data manager, telemetry facade (with a started ad controller) and event
// analytics handler; and in the scene a floor, the level loader with an 11-row ball table, the sound
// manager with a clip per cue, and the player ball rolling along +z from z = 0 at 6 units a second.
// Each test places its hazards through `place`, which runs on every build of the scene.
#include "game/audio/SoundManager.h"
#include "game/common/FailTrigger.h"
#include "game/common/RunTally.h"
#include "game/data/DataManager.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "game/level/BallTrigger.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/PlayerCameraTargetPoint.h"
#include "game/services/AdMediationController.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/RemoteValues.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/ServiceRecorders.h"

#include <functional>
#include <string>
#include <vector>

namespace hazard_test {

using namespace platform;

inline MaterialRef NamedMaterial(const std::string& name) {
    return std::make_shared<Material>(Material{name, {}, {}, {}, false, {}});
}

inline float RowScale(int row) {
    return 1 + 0.1f * float(row);
}

class HazardRig {
public:
    static constexpr const char* kScene = "HazardTest";
    static constexpr float kSpeed = 6;

    testing_support::TestWorld world;
    testing_support::ServiceRecorders recorders{world};

    // Set before Start().
    int playerRow = 0;
    int levelNumber = 3; // DataManager.currentLevelNo
    std::function<void(HazardRig&)> place;

    // Persistent.
    game::DataManager* data = nullptr;
    game::RemoteValues* facade = nullptr;

    // Of the scene as last built.
    game::GameManager* manager = nullptr;
    GameObject* player = nullptr;
    game::BallController* ball = nullptr;
    game::BallPhysics* number = nullptr;
    Rigidbody* body = nullptr;
    ParticleSystem* spark = nullptr;
    MaterialRef keptSlot = NamedMaterial("Kept"); // a third body slot that no row owns
    int builds = 0;

    void Start() {
        platform::services::LocalServicesOptions options;
        options.ads.interstitial.loadLatency = 0;
        recorders.Configure(options);
        world.Build([&] {
            data = &world.Create("DataManager").AddComponent<game::DataManager>();
            GameObject& services = world.Create("Services");
            facade = &services.AddComponent<game::RemoteValues>();
            auto& ads = services.AddComponent<game::AdMediationController>();
            ads.SdkKey = "test-key";
            ads.InterstitialAdUnitId = "1000000000000002";
            ads.SetEnabled(false);
            facade->AdManager = ads;
            services.AddComponent<game::EventAnalyticsHandler>();
        });
        data->currentLevelNo = levelNumber;
        world.engine().RegisterScene(kScene, [this](Scene&) { Build(); });
        world.engine().LoadScene(kScene);
        // The scene loads, the ad controller starts and loads an interstitial, the sound sources appear.
        world.RunFrames(3);
    }

    // Game time of the first physics step in which `done` holds, at most `seconds` from now.
    std::optional<double> RunUntil(const std::function<bool()>& done, double seconds = 10) {
        const double end = world.engine().time() + seconds;
        while (world.engine().time() < end) {
            world.RunFrames(1);
            if (done()) return world.engine().time();
        }
        return std::nullopt;
    }

    const game::GameManager::BallsInfo& Row(int row) const { return manager->_BallsInfo.at(row); }

    // A loose ball of a row, made the way the level builder makes them: a copy of the row's template,
    // tagged "Ball".
    game::BallPhysics& LooseBall(int row, Vec3 at) {
        GameObject& ball = world.engine().Instantiate(*Row(row).Ball, at);
        ball.tag = "Ball";
        return *ball.GetComponent<game::BallPhysics>();
    }
    // A held ball: a loose ball whose body is kinematic.
    Rigidbody& HeldBall(int row, Vec3 at) {
        auto& ball = LooseBall(row, at);
        auto& rb = *ball.GetComponent<Rigidbody>();
        rb.isKinematic = true;
        return rb;
    }
    // A trigger box across the track whose front face is at z.
    GameObject& Volume(const std::string& name, float z, float width = 4) {
        GameObject& o = world.Create(name);
        o.transform().SetPosition({0, 1, z + 0.5f});
        o.transform().SetLocalScale({width, 2, 1});
        o.AddComponent<BoxCollider>().isTrigger = true;
        return o;
    }
    GameObject& Spikes(float z) {
        GameObject& o = Volume("Spikes", z, 1);
        o.tag = "Obstacle";
        return o;
    }
    game::FailTrigger& EdgeVolume(float z) { return Volume("Edge", z).AddComponent<game::FailTrigger>(); }

    int SoundCount(const char* clip) { return recorders.sounds().Count(clip); }
    // Every request for an interstitial asks the SDK whether one is ready first.
    std::size_t InterstitialRequests() {
        return recorders.AdCalls(platform::services::AdCallKind::IsInterstitialReady).size();
    }
    std::vector<std::string> Reported() {
        return recorders.Names(platform::services::TelemetryService::EventReporting,
                               platform::services::TelemetryKind::Report);
    }
    game::RunTally& tally() { return world.engine().System<game::RunTally>(); }

private:
    GameObject& Make(const std::string& name, Transform* parent = nullptr) {
        return world.Create(name, parent);
    }

    MeshRenderer& Body(GameObject& o) {
        auto& r = o.AddComponent<MeshRenderer>();
        r.sharedMaterials = {NamedMaterial("Shell"), NamedMaterial("Label"), keptSlot};
        return r;
    }

    void Build() {
        ++builds;
        GameObject& floor = Make("Floor");
        floor.transform().SetPosition({0, -0.5f, 100});
        floor.transform().SetLocalScale({40, 1, 400});
        floor.AddComponent<BoxCollider>();

        manager = &Make("GameManager").AddComponent<game::GameManager>();
        for (int i = 0; i < 11; ++i) {
            game::GameManager::BallsInfo row;
            row.ballName = std::to_string(2 << i);
            row.BallScale = RowScale(i);
            row.BallColorMat = NamedMaterial("Color" + std::to_string(i));
            row.BallNoMat = NamedMaterial("Number" + std::to_string(i));
            row.Ball = BallTemplate(i, row);
            manager->_BallsInfo.push_back(row);
        }
        GameObject& level = Make("Level");
        manager->CurrentLevel = level.AddComponent<game::LevelData>();

        auto& sound = Make("SoundManager").AddComponent<game::SoundManager>();
        auto mixer = std::make_shared<AudioMixer>("Mixer");
        mixer->ExposeParameter(game::SoundManager::kSoundParameter);
        mixer->ExposeParameter(game::SoundManager::kMusicParameter);
        sound.sounds = std::make_shared<AudioMixerGroup>(AudioMixerGroup{"Sounds", mixer, "SoundVol"});
        sound.music = std::make_shared<AudioMixerGroup>(AudioMixerGroup{"Music", mixer, "MusicVol"});
        sound.hitSound = MakeAudioClip("hit", 0.2);
        sound.dropSound = MakeAudioClip("drop", 0.2);
        sound.GlassCrackSound = MakeAudioClip("crack", 0.2);
        sound.GlassBreakSound = MakeAudioClip("break", 0.2);

        BuildPlayer();
        if (place) place(*this);
    }

    Ref<GameObject> BallTemplate(int i, const game::GameManager::BallsInfo& row) {
        GameObject& ball = world.engine().CreateTemplate("Ball" + row.ballName);
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>().radius = 0.5f * row.BallScale;
        GameObject& bodyObject = Make("Body", &ball.transform());
        bodyObject.transform().SetLocalScale(Vec3(row.BallScale));
        auto& n = ball.AddComponent<game::BallPhysics>();
        n.BallScale = row.BallScale;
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
        GameObject& target = Make("CameraTarget", &player->transform());
        auto& targetPoint = target.AddComponent<game::PlayerCameraTargetPoint>();

        ball = &player->AddComponent<game::BallController>();
        ball->Ball_Rb = body;
        ball->ballFwdSpeed = kSpeed;
        ball->ballHorSpeed = 10;
        ball->TrackWidth = 4;
        ball->BallSkin = {Make("Skin0", &bodyObject.transform())};
        spark = &Make("SparkParticle", &player->transform()).AddComponent<ParticleSystem>();
        ball->SparkParticle = *spark;
        ball->_BallPhysics = number;
        ball->_camTarget = targetPoint;
        ball->Manager = manager;
        ball->IsStartGame = true;
    }
};

} // namespace hazard_test
