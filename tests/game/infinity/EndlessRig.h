#pragma once
// A small endless-mode scene for the endless tests, registered as a scene so that a failure's reload
// builds it again: the persistent data manager, telemetry facade (with a started ad controller) and event
// analytics handler; in the scene a long floor, the endless manager with a 52-row table (tiers 0 … 3,
// each row with a loose-ball and a chain-part template), the sound manager, the HUD fields the ball and
// walls drive (the screen flow itself stays off), a main camera and the player root, inactive until the
// run is set up, with its ball, chain container, camera target and magnet volume.
#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/frontend/UIManager.h"
#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/BallPhysicsInfinite.h"
#include "game/infinity/InfiniteModeManager.h"
#include "game/infinity/MagnetTriggerInfinite.h"
#include "game/infinity/PlayerCameraTargetInfiniteMode.h"
#include "game/infinity/SnakeFollower.h"
#include "game/services/AdMediationController.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/RemoteValues.h"
#include "platform/audio/AudioMixer.h"
#include "platform/camera/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedFingerSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/ServiceRecorders.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace endless_test {

using namespace platform;

inline constexpr int kRows = 52;

inline MaterialRef NamedMaterial(const std::string& name) {
    return std::make_shared<Material>(Material{name, {}, {}, {}, false, {}});
}
inline float RowScale(int row) {
    return 1 + 0.01f * float(row);
}
inline int TierOf(int row) {
    return row / 13;
}
inline int NumberOf(int row) {
    return 2 << (row % 13);
}

class EndlessRig {
public:
    static constexpr const char* kScene = "EndlessTest";
    static constexpr float kSpeed = 6;

    testing_support::TestWorld world;
    testing_support::ServiceRecorders recorders{world};

    // Set before Start().
    int playerRow = 0;
    bool running = true; // IsStartGame once set up
    int chainParts = 0;  // body parts the chain starts with, as earlier merges would have left it
    std::function<void(EndlessRig&)> place;

    game::DataManager* data = nullptr;

    // Of the scene as last built.
    game::InfiniteModeManager* manager = nullptr;
    game::UIManager* ui = nullptr;
    GameObject* player = nullptr;
    game::BallControllerInfinite* ball = nullptr;
    game::BallPhysicsInfinite* number = nullptr;
    game::SnakeFollower* snake = nullptr;
    game::MagnetTriggerInfinite* magnet = nullptr;
    Rigidbody* body = nullptr;
    ParticleSystem* spark = nullptr;
    ScriptedFingerSource* fingers = nullptr;
    int builds = 0;

    void Start() {
        platform::services::LocalServicesOptions options;
        options.ads.interstitial.loadLatency = 0;
        recorders.Configure(options);
        world.Build([&] {
            data = &world.Create("DataManager").AddComponent<game::DataManager>();
            GameObject& services = world.Create("Services");
            auto& facade = services.AddComponent<game::RemoteValues>();
            auto& ads = services.AddComponent<game::AdMediationController>();
            ads.SdkKey = "test-key";
            ads.InterstitialAdUnitId = "1000000000000002";
            ads.SetEnabled(false);
            facade.AdManager = ads;
            services.AddComponent<game::EventAnalyticsHandler>();
        });
        fingers = &InputSystem::Get().AddSource<ScriptedFingerSource>();
        world.engine().RegisterScene(kScene, [this](Scene&) { Build(); });
        world.engine().LoadScene(kScene);
        // The scene loads, the manager finds the data manager, the ad controller loads an interstitial.
        world.RunFrames(3);
        SetUpRun();
    }

    // What the screen flow does on entering play and at the tap.
    void SetUpRun() {
        manager->IntializeData();
        ball->IsStartGame = running;
        for (int i = 0; i < chainParts; ++i)
            snake->AddBodyPart();
        startSpeed = ball->ballFwdSpeed;
    }
    float startSpeed = 0; // the ball's forward speed once set up

    void Down(int finger, float x) { fingers->Down(world.engine().unscaledTime(), finger, {x, 600}); }
    void Move(int finger, float x) { fingers->Move(world.engine().unscaledTime(), finger, {x, 600}); }
    void Up(int finger, float x) { fingers->Up(world.engine().unscaledTime(), finger, {x, 600}); }
    // Screen x whose world point at the steering depth lies `dx` to the right of the screen centre's.
    float PixelsFor(float dx) const {
        const Camera& camera = *Camera::main();
        const float depth = game::BallControllerInfinite::kFingerDepth;
        const float perPixel =
            camera.ScreenToWorldPoint(541, 600, depth).x - camera.ScreenToWorldPoint(540, 600, depth).x;
        return 540 + dx / perPixel;
    }
    // The live loose balls of the scene.
    std::vector<game::BallPhysicsInfinite*> LooseBalls() {
        std::vector<game::BallPhysicsInfinite*> out;
        for (game::BallPhysicsInfinite* b : world.engine().FindObjectsOfType<game::BallPhysicsInfinite>())
            if (!b->IsPlayer) out.push_back(b);
        return out;
    }
    std::vector<std::string> Progression() {
        return recorders.Names(platform::services::TelemetryService::ProgressionAnalytics,
                               platform::services::TelemetryKind::Progression);
    }
    std::vector<std::string> Design() {
        return recorders.Names(platform::services::TelemetryService::ProgressionAnalytics,
                               platform::services::TelemetryKind::Design);
    }
    std::size_t InterstitialShows() {
        return recorders.AdCalls(platform::services::AdCallKind::ShowInterstitial).size();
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

    const game::InfiniteModeManager::BallsInfo& Row(int row) const { return manager->_BallsInfo.at(row); }
    int SoundCount(const char* clip) { return recorders.sounds().Count(clip); }

    // A loose ball of a row as a patch holds it: tagged "Ball", not a dropped one.
    game::BallPhysicsInfinite& LooseBall(int row, Vec3 at, bool held = false) {
        GameObject& ball = world.engine().Instantiate(*Row(row).Ball, at);
        auto& n = *ball.GetComponent<game::BallPhysicsInfinite>();
        ball.GetComponent<Rigidbody>()->isKinematic = held;
        return n;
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
    // Every chain part's object, front to back, without the leading entry.
    std::vector<std::string> ChainNames() const {
        std::vector<std::string> out;
        for (std::size_t i = 1; i < snake->bodyParts.size(); ++i)
            out.push_back(snake->bodyParts[i]->gameObject().name);
        return out;
    }

private:
    MeshRenderer& Body(GameObject& o) {
        auto& r = o.AddComponent<MeshRenderer>();
        r.sharedMaterials = {NamedMaterial("Shell"), NamedMaterial("Label")};
        return r;
    }

    void Build() {
        ++builds;
        Engine& engine = world.engine();
        GameObject& floor = world.Create("Floor");
        floor.transform().SetPosition({0, -0.5f, 200});
        floor.transform().SetLocalScale({40, 1, 800});
        floor.AddComponent<BoxCollider>();

        GameObject& cam = world.Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 5, -10});
        cam.AddComponent<Camera>();

        manager = &world.Create("InfiniteModeManager").AddComponent<game::InfiniteModeManager>();
        for (int i = 0; i < kRows; ++i)
            manager->_BallsInfo.push_back(MakeRow(engine, i));

        BuildSoundManager();

        ui = &world.Create("UIManager").AddComponent<game::UIManager>();
        GameObject& screen = world.Create("GamePlayScreen");
        GameObject& bar = world.Create("MagnetBar", &screen.transform());
        ui->GamePlayScreen = screen;
        ui->magnetBar = bar;
        ui->magnetFiller = world.Create("MagnetFiller", &bar.transform()).AddComponent<Image>();
        ui->HighScoreTxt = world.Create("HighScore", &screen.transform()).AddComponent<Text>();
        ui->SetEnabled(false);
        game::UIManager::Instance = ui;

        GameObject& start = world.Create("StartPatch");
        start.SetActive(false);
        manager->LastPatch = start;
        manager->CurrentPatch = start;
        BuildPlayer();
        if (place) place(*this);
    }

    // The cues the endless ball and walls play, each with a clip named for it.
    void BuildSoundManager() {
        auto& sound = world.Create("SoundManager").AddComponent<game::SoundManager>();
        auto mixer = std::make_shared<AudioMixer>("Mixer");
        mixer->ExposeParameter(game::SoundManager::kSoundParameter);
        mixer->ExposeParameter(game::SoundManager::kMusicParameter);
        sound.sounds = std::make_shared<AudioMixerGroup>(
            AudioMixerGroup{"Sounds", mixer, game::SoundManager::kSoundParameter});
        sound.music = std::make_shared<AudioMixerGroup>(
            AudioMixerGroup{"Music", mixer, game::SoundManager::kMusicParameter});
        sound.hitSound = MakeAudioClip("hit", 0.2);
        sound.dropSound = MakeAudioClip("drop", 0.2);
        sound.GlassBreakSound = MakeAudioClip("break", 0.2);
        sound.GlassUnBrakableSound = MakeAudioClip("unbreakable", 0.2);
    }

    game::InfiniteModeManager::BallsInfo MakeRow(Engine& engine, int i) {
        game::InfiniteModeManager::BallsInfo row;
        row.ballName = std::to_string(NumberOf(i)) + std::to_string(TierOf(i));
        row.BallScale = RowScale(i);
        row.BallColorMat = NamedMaterial("Color" + std::to_string(i));
        row.BallNoMat = NamedMaterial("Number" + std::to_string(i));

        GameObject& loose = engine.CreateTemplate("Ball" + std::to_string(i));
        loose.tag = "Ball";
        loose.AddComponent<Rigidbody>();
        loose.AddComponent<SphereCollider>().radius = 0.5f;
        GameObject& looseBody = engine.CreateObject("Body", &loose.transform());
        auto& n = loose.AddComponent<game::BallPhysicsInfinite>();
        n.isdeductBall = true;
        n.BallScale = row.BallScale;
        n.BallIndex = i;
        n.BallCurrentNo = NumberOf(i);
        n.Counter_Index = TierOf(i);
        n.Ballbody = Body(looseBody);
        row.Ball = loose;

        GameObject& part = engine.CreateTemplate("Part" + std::to_string(i));
        Body(part);
        row.SnakeBall = part;
        return row;
    }

    void BuildPlayer() {
        player = &world.Create("Player");
        player->tag = "Player";
        player->transform().SetPosition({0, 0.5f, 0});
        body = &player->AddComponent<Rigidbody>();
        player->AddComponent<SphereCollider>().radius = 0.5f;
        GameObject& bodyObject = world.Create("Body", &player->transform());
        number = &player->AddComponent<game::BallPhysicsInfinite>();
        number->IsPlayer = true;
        number->BallIndex = playerRow;
        number->BallCurrentNo = NumberOf(playerRow);
        number->Counter_Index = TierOf(playerRow);
        number->BallScale = RowScale(playerRow);
        number->Ballbody = Body(bodyObject);

        GameObject& target = world.Create("CameraTarget", &player->transform());
        target.transform().SetLocalPosition({0, 2, -5});
        auto& targetPoint = target.AddComponent<game::PlayerCameraTargetInfiniteMode>();

        ball = &player->AddComponent<game::BallControllerInfinite>();
        ball->magnetBar = ui->magnetBar;
        ball->magnetFiller = ui->magnetFiller;
        ball->Ball_Rb = body;
        ball->ballFwdSpeed = kSpeed;
        ball->ballHorSpeed = 10;
        ball->TrackWidth = 4;
        for (int s = 0; s < game::DataManager::kSkinCount; ++s) {
            GameObject& skin = world.Create("Skin" + std::to_string(s), &bodyObject.transform());
            skin.SetActive(false);
            ball->BallSkin.push_back(skin);
        }
        spark = &world.Create("SparkParticle", &player->transform()).AddComponent<ParticleSystem>();
        ball->SparkParticle = *spark;
        ball->_BallPhysics = number;
        ball->_camTarget = targetPoint;
        ball->Manager = manager;

        GameObject& magnetObject = world.Create("MagnetTrigger", &player->transform());
        magnetObject.AddComponent<SphereCollider>().isTrigger = true;
        magnetObject.GetComponent<SphereCollider>()->radius = 6;
        magnet = &magnetObject.AddComponent<game::MagnetTriggerInfinite>();
        magnet->_ballController = ball;
        magnetObject.SetActive(false);
        ball->Magnet_Trigger = magnetObject;
        GameObject& magnetParticle = world.Create("MagnetParticle", &player->transform());
        ball->MagnetParticle = magnetParticle;

        snake = &world.Create("Snake", &player->transform()).AddComponent<game::SnakeFollower>();
        snake->_ballController = ball;
        snake->_ballPhysics = number;
        snake->bodyParts = {player->transform()};
        snake->speed = 2;
        number->_snakeBall = snake;

        manager->Player = *player;
        player->SetActive(false);
    }
};

} // namespace endless_test
