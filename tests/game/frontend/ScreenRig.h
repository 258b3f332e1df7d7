#pragma once
// A small game scene for the screen tests: the persistent data manager and services (facade with an ad
// network that fills at once, event analytics handler), a sound manager with a click clip, a level-mode
// loader with a few levels and a player ball, an endless-mode manager with its ball, and a UIManager
// with every screen, button, switch and completion-screen element it drives.
#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/frontend/BallSkinSelection.h"
#include "game/frontend/UIAnimator.h"
#include "game/frontend/UIManager.h"
#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/InfiniteModeManager.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/PlayerCameraTargetPoint.h"
#include "game/services/AdMediationController.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/RemoteValues.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/ServiceRecorders.h"

#include <string>
#include <vector>

namespace frontend_test {

using namespace platform;
using testing_support::ServiceRecorders;
using testing_support::TestWorld;

// Store values a launch starts with, written before the data manager reads them.
struct Launch {
    int currentLevelNo = 1;
    int levelNo = 0;
    int removeAds = 0;
    int unlockAllBall = 0;
    int ballSelectionOnOneTime = 0;
    int currentBall = 0;
    std::string highScore = "0";
};

inline void WriteLaunch(Store& store, const Launch& launch) {
    store.SetInt("CurrentLevelNo", launch.currentLevelNo);
    store.SetInt("LevelNo", launch.levelNo);
    store.SetInt("RemoveAds", launch.removeAds);
    store.SetInt("UnlockAllBall", launch.unlockAllBall);
    store.SetInt("BallSelectionOnOneTime", launch.ballSelectionOnOneTime);
    store.SetInt("CurrentBall", launch.currentBall);
    store.SetString("HighScore", launch.highScore);
}

// The persistent objects: data, facade with its ad controller, event analytics. The ad network fills
// every load at once and the remote settings arrive at once, so adverts are ready after a few frames.
struct PersistentRig {
    TestWorld& world;
    ServiceRecorders recorders;
    game::DataManager* data = nullptr;
    game::RemoteValues* facade = nullptr;
    game::AdMediationController* ads = nullptr;
    game::EventAnalyticsHandler* analytics = nullptr;

    // `rewardedFill` 0: no rewarded video ever loads.
    explicit PersistentRig(TestWorld& w, double rewardedFill = 1) : world(w), recorders(w) {
        services::LocalServicesOptions options;
        for (auto format : {services::AdFormat::Banner, services::AdFormat::Interstitial,
                            services::AdFormat::Rewarded, services::AdFormat::MRec})
            options.ads.For(format).loadLatency = 0;
        options.ads.rewarded.fillRate = rewardedFill;
        options.ads.viewRefreshSeconds = 0;
        options.remoteConfig = {services::ConfigOrigin::Default, 0};
        recorders.Configure(options);
    }

    // Inside a Build.
    void Create() {
        data = &world.Create("DataManager").AddComponent<game::DataManager>();
        GameObject& services = world.Create("Services");
        ads = &services.AddComponent<game::AdMediationController>();
        ads->SdkKey = "test-key";
        ads->BannerAdUnitId = "banner-unit";
        ads->InterstitialAdUnitId = "interstitial-unit";
        ads->RewardedAdUnitId = "rewarded-unit";
        ads->MRecAdUnitId = "mrec-unit";
        ads->SetEnabled(false);
        facade = &services.AddComponent<game::RemoteValues>();
        facade->AdManager = ads;
        analytics = &world.Create("EventAnalytics").AddComponent<game::EventAnalyticsHandler>();
    }

    // The reported names of the event reporting service, in order.
    std::vector<std::string> Reported() {
        return recorders.Names(services::TelemetryService::EventReporting, services::TelemetryKind::Report);
    }
    std::vector<std::string> CustomEvents() {
        return recorders.Names(services::TelemetryService::EventAnalytics, services::TelemetryKind::Event);
    }
    std::size_t AdCalls(services::AdCallKind kind) { return recorders.AdCalls(kind).size(); }
};

inline MaterialRef Named(const std::string& name) {
    return std::make_shared<Material>(Material{name, {}, {}, {}, false, {}});
}

struct ScreenRig : PersistentRig {
    static constexpr int kLevels = 3;

    game::SoundManager* sound = nullptr;
    std::shared_ptr<AudioMixer> mixer;
    game::GameManager* manager = nullptr;
    std::vector<game::LevelData*> levels;
    GameObject* player = nullptr;
    game::BallController* ball = nullptr;
    game::BallPhysics* number = nullptr;
    game::InfiniteModeManager* endless = nullptr;
    game::BallControllerInfinite* endlessBall = nullptr;
    GameObject* startPatch = nullptr;

    game::UIManager* ui = nullptr;
    Canvas* canvas = nullptr;
    GameObject* mainMenu = nullptr;
    GameObject* gallery = nullptr;
    GameObject* shop = nullptr;
    GameObject* hud = nullptr;
    GameObject* complete = nullptr;
    GameObject* galleryButton = nullptr;
    game::UIAnimator* galleryButtonSlide = nullptr;
    GameObject* tapToPlay = nullptr;
    Transform* settingBar = nullptr;
    GameObject* soundOffHover = nullptr;
    GameObject* vibrateOffHover = nullptr;
    tween::TweenAnimation* soundSwitchEntrance = nullptr;
    tween::TweenAnimation* vibrateSwitchEntrance = nullptr;
    Text* levelText = nullptr;
    Text* highScoreText = nullptr;
    game::BallSkinSelection* skins = nullptr;
    std::vector<GameObject*> skinButtons;
    std::vector<GameObject*> previews;
    ParticleSystem* confetti = nullptr;
    Image* comBall = nullptr;
    Text* comBallNumber = nullptr;
    GameObject* completeParticle = nullptr;

    // Builds the scene on a store holding `launch`, in mode `mode`; runs no frame.
    explicit ScreenRig(TestWorld& w, const Launch& launch = {}, int mode = 0, double rewardedFill = 1)
        : PersistentRig(w, rewardedFill) {
        WriteLaunch(world.store(), launch);
        world.Build([&] {
            Create();
            BuildSound();
            BuildLevelMode();
            BuildEndlessMode();
            BuildUi();
        });
        data->ModeNum = mode;
    }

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

    void BuildSound() {
        mixer = std::make_shared<AudioMixer>("Master");
        mixer->ExposeParameter(game::SoundManager::kSoundParameter);
        mixer->ExposeParameter(game::SoundManager::kMusicParameter);
        sound = &Make("SoundManager").AddComponent<game::SoundManager>();
        sound->sounds = std::make_shared<AudioMixerGroup>(
            AudioMixerGroup{"Sounds", mixer, game::SoundManager::kSoundParameter});
        sound->music = std::make_shared<AudioMixerGroup>(
            AudioMixerGroup{"Music", mixer, game::SoundManager::kMusicParameter});
        sound->ClickSound = MakeAudioClip("Click", 0.1);
    }

    void BuildLevelMode() {
        manager = &Make("GameManager").AddComponent<game::GameManager>();
        for (int i = 0; i < 11; ++i) {
            game::GameManager::BallsInfo row;
            row.BallColorMat = Named("Color" + std::to_string(i));
            row.BallNoMat = Named("Number" + std::to_string(i));
            manager->_BallsInfo.push_back(row);
        }
        for (int i = 0; i < kLevels; ++i) {
            GameObject& parent = Make("Level" + std::to_string(i + 1));
            auto& level = parent.AddComponent<game::LevelData>();
            level.completeScreenBg = "complete_level" + std::to_string(i + 1);
            parent.SetActive(false);
            manager->_Levels.push_back({parent});
            levels.push_back(&level);
        }
        player = &Make("Player");
        player->tag = "Player";
        GameObject& body = Make("Body", &player->transform());
        number = &player->AddComponent<game::BallPhysics>();
        number->IsPlayer = true;
        auto& renderer = body.AddComponent<MeshRenderer>();
        renderer.sharedMaterials = {Named("Shell"), Named("Label")};
        number->Ballbody = renderer;
        ball = &player->AddComponent<game::BallController>();
        auto& rigidbody = player->AddComponent<Rigidbody>();
        rigidbody.useGravity = false;
        ball->Ball_Rb = rigidbody;
        ball->BallSkin = Skins(body.transform(), "PlayerSkin");
        ball->_BallPhysics = number;
        ball->_camTarget =
            Make("CameraTarget", &player->transform()).AddComponent<game::PlayerCameraTargetPoint>();
        ball->Manager = manager;
        player->SetActive(false);
        manager->Player = *player;
    }

    void BuildEndlessMode() {
        endless = &Make("InfiniteModeManager").AddComponent<game::InfiniteModeManager>();
        startPatch = &Make("Patch0", nullptr, false);
        endless->LastPatch = *startPatch;
        GameObject& endlessPlayer = Make("EndlessPlayer");
        endlessBall = &endlessPlayer.AddComponent<game::BallControllerInfinite>();
        endlessBall->BallSkin = Skins(endlessPlayer.transform(), "EndlessSkin");
        endlessBall->Manager = endless;
        auto& rigidbody = endlessPlayer.AddComponent<Rigidbody>();
        rigidbody.useGravity = false;
        endlessBall->Ball_Rb = rigidbody;
        endlessPlayer.SetActive(false);
        endless->Player = endlessPlayer;
    }

    void BuildUi() {
        GameObject& canvasObject = Make("Canvas");
        canvas = &canvasObject.AddComponent<Canvas>();
        canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
        canvasObject.AddComponent<RectTransform>().Stretch();
        Transform* root = &canvasObject.transform();

        mainMenu = &Make("MainMenuScreen", root, false);
        gallery = &Make("BallSelectionScreen", root, false);
        shop = &Make("ShopScreen", root, false);
        hud = &Make("GamePlayScreen", root, false);
        complete = &Make("GameCompleteScreen", root, false);
        complete->AddComponent<Image>().sprite = "complete_default";

        tapToPlay = &Make("TapToPlay", &hud->transform());
        galleryButton = &Make("BallSelectButton", &hud->transform());
        galleryButton->AddComponent<RectTransform>();
        galleryButtonSlide = &galleryButton->AddComponent<game::UIAnimator>();
        galleryButtonSlide->StartOnEnable = false;
        galleryButtonSlide->MoveInX = true;
        galleryButtonSlide->isImage = false;
        GameObject& bar = Make("MagnetBar", &hud->transform(), false);
        levelText = &Make("LevelText", &hud->transform()).AddComponent<Text>();
        highScoreText = &Make("HighScoreText", &hud->transform()).AddComponent<Text>();

        GameObject& drawer = Make("SettingBar", root);
        drawer.transform().SetLocalScale({0, 1, 1});
        settingBar = &drawer.transform();
        GameObject& soundSwitch = Make("SoundSwitch", settingBar);
        soundSwitchEntrance = &soundSwitch.AddComponent<tween::TweenAnimation>();
        soundSwitchEntrance->kind = tween::TweenAnimation::Kind::Scale;
        soundSwitchEntrance->endValue = {1.2f, 1.2f, 1};
        soundSwitchEntrance->playOnStart = false;
        soundOffHover = &Make("SoundOffHover", &soundSwitch.transform(), false);
        GameObject& vibrateSwitch = Make("VibrateSwitch", settingBar);
        vibrateSwitchEntrance = &vibrateSwitch.AddComponent<tween::TweenAnimation>();
        vibrateSwitchEntrance->kind = tween::TweenAnimation::Kind::Scale;
        vibrateSwitchEntrance->endValue = {1.2f, 1.2f, 1};
        vibrateSwitchEntrance->playOnStart = false;
        vibrateOffHover = &Make("VibrateOffHover", &vibrateSwitch.transform(), false);

        BuildGallery();

        comBall = &Make("ComBall", &complete->transform()).AddComponent<Image>();
        comBall->sprite = "ball";
        comBallNumber = &Make("ComBallNumber", &complete->transform()).AddComponent<Text>();
        completeParticle = &Make("CompleteParticle", &complete->transform(), false);

        ui = &Make("UIManager").AddComponent<game::UIManager>();
        ui->GameMangerScript = manager;
        ui->PlayerController = ball;
        ui->InfiniteModeScript = endless;
        ui->PlayerControllerinfinite = endlessBall;
        ui->MainMenuScreen = *mainMenu;
        ui->BallSelectionScreen = *gallery;
        ui->ShopScreen = *shop;
        ui->GamePlayScreen = *hud;
        ui->GameCompleteScreen = *complete;
        ui->BallSelectBtn = *galleryButton;
        ui->TapPlayBtn = *tapToPlay;
        ui->magnetBar = bar;
        ui->magnetFiller = Make("MagnetFiller", &bar.transform()).AddComponent<Image>();
        ui->SettingBar = *settingBar;
        ui->SoundOffHover = *soundOffHover;
        ui->VibrateOffHover = *vibrateOffHover;
        ui->LevelText = *levelText;
        for (int i = 0; i < 11; ++i) {
            ui->ComBallColors.push_back({std::uint8_t(10 * i), 51, 255, 255});
            ui->ComBallNumber.push_back(2 << i);
        }
        ui->ComBall = *comBall;
        ui->ComballLastBallRainBowSprite = "rainbow_ball";
        ui->ComBallNumberText = *comBallNumber;
        ui->CompleteParticle = *completeParticle;
        ui->_canvas = *canvas;
        ui->HighScoreTxt = *highScoreText;
        ball->GamePlayScreen = *hud;
        for (game::BallControllerBase* player : {static_cast<game::BallControllerBase*>(ball),
                                                 static_cast<game::BallControllerBase*>(endlessBall)}) {
            player->magnetBar = ui->magnetBar;
            player->magnetFiller = ui->magnetFiller;
        }
    }

    // Nine skin buttons, each with its image and six children (child 2 with an image), locked-looking
    // as laid out; a preview per skin.
    void BuildGallery() {
        Transform& screen = gallery->transform();
        skins = &gallery->AddComponent<game::BallSkinSelection>();
        skins->FaderGreen = "fader_green";
        skins->FaderBlue = "fader_blue";
        skins->ActiveBallScreen = "button_active";
        skins->NormalBallScreen = "button_normal";
        skins->Manager = manager;
        skins->infinitManger = endless;
        confetti = &Make("Confetti", &screen).AddComponent<ParticleSystem>();
        skins->ConfettiParticle = *confetti;
        for (int n = 0; n < game::DataManager::kSkinCount; ++n) {
            GameObject& button = Make("SkinButton" + std::to_string(n), &screen);
            button.AddComponent<Image>().sprite = "button_normal";
            for (int child = 0; child < 6; ++child) {
                GameObject& part =
                    Make("Part" + std::to_string(child), &button.transform(), child != 4 && child != 5);
                if (child == 2) part.AddComponent<Image>().sprite = "fader_blue";
            }
            skinButtons.push_back(&button);
            skins->Balls.push_back(button);
            GameObject& preview = Make("Preview" + std::to_string(n), &screen, false);
            previews.push_back(&preview);
            skins->Ball_Skin.push_back(preview);
        }
    }

    // Runs until the screen flow has entered play by itself.
    void EnterPlay() { world.RunSeconds(0.2); }
    // Runs frames until `done` holds (at most `seconds`).
    template <class F> bool RunUntil(F&& done, double seconds = 5) {
        for (double t = 0; t < seconds; t += world.frameTime()) {
            if (done()) return true;
            world.RunFrames(1);
        }
        return done();
    }
    int ClickPlays() { return recorders.sounds().Count("Click"); }
};

} // namespace frontend_test
