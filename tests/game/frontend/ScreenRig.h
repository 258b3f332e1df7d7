#pragma once
// A game scene for the screen tests, from the test kit: the persistent services (adverts fill at once)
// and the "GamePlay" scene as its builder builds it, on three bare shipped levels, with every screen the
// flow drives; beside it the endless manager, its ring of patches and its player ball as the endless
// scene builds them, connected to the same flow, so a test can see what each mode's flow leaves alone.
#include "content/infinity/InfinityBuild.h"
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
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/GameKit.h"

#include <string>
#include <vector>

namespace frontend_test {

inline constexpr double kFrame = 1.0 / 64; // exact in binary, so summed frame times compare exactly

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

struct ScreenRig {
    static constexpr int kLevels = 3;
    static constexpr float kTrackLength = 40;

    TestWorld& world;
    testing_support::GameKit kit{world};
    ServiceRecorders& recorders = kit.recorders;
    game::DataManager* data = nullptr;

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

    // Builds the scene on a store holding `launch`, in mode `mode`; runs no frame. `rewardedFill` 0: no
    // rewarded video ever loads.
    explicit ScreenRig(TestWorld& w, const Launch& launch = {}, int mode = 0, double rewardedFill = 1)
        : world(w) {
        kit.FillAdvertsAtOnce(rewardedFill);
        WriteLaunch(world.store(), launch);
        world.Build([&] {
            kit.BuildServices();
            BuildLevelMode();
            BuildEndlessMode();
        });
        data = kit.data;
        data->ModeNum = mode;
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
    int ClickPlays() { return recorders.sounds().Count("ClickSound"); }
    std::vector<std::string> Reported() { return kit.Reported(); }
    std::vector<std::string> CustomEvents() { return kit.CustomEvents(); }
    std::size_t AdCalls(services::AdCallKind kind) { return recorders.AdCalls(kind).size(); }

private:
    void BuildLevelMode() {
        const content::gameplay::GamePlayData& shipped = testing_support::ShippedGamePlayData();
        content::gameplay::GamePlayData scene = shipped;
        scene.levels.clear();
        for (std::size_t row = 0; row < kLevels; ++row) {
            content::gameplay::Level level =
                testing_support::BareLevel(kTrackLength, content::gameplay::Finale::GlassWall);
            level.completePicture = shipped.levels.at(row).completePicture;
            scene.levels.push_back(level);
        }
        const content::gameplay::GamePlayParts parts = kit.BuildGamePlay(scene);
        manager = parts.manager;
        for (const game::GameManager::LevelInfo& level : manager->_Levels)
            levels.push_back(level.LevelParent->GetComponent<game::LevelData>());
        player = parts.player.root;
        ball = parts.player.controller;
        number = &*ball->_BallPhysics;
        sound = world.engine().FindObjectOfType<game::SoundManager>(true);
        mixer = sound->sounds->mixer;

        ui = parts.ui;
        canvas = &*ui->_canvas;
        mainMenu = &*ui->MainMenuScreen;
        gallery = &*ui->BallSelectionScreen;
        shop = &*ui->ShopScreen;
        hud = &*ui->GamePlayScreen;
        complete = &*ui->GameCompleteScreen;
        galleryButton = &*ui->BallSelectBtn;
        galleryButtonSlide = galleryButton->GetComponent<game::UIAnimator>();
        tapToPlay = &*ui->TapPlayBtn;
        settingBar = &*ui->SettingBar;
        soundOffHover = &*ui->SoundOffHover;
        vibrateOffHover = &*ui->VibrateOffHover;
        soundSwitchEntrance =
            soundOffHover->transform().parent()->gameObject().GetComponent<tween::TweenAnimation>();
        vibrateSwitchEntrance =
            vibrateOffHover->transform().parent()->gameObject().GetComponent<tween::TweenAnimation>();
        levelText = &*ui->LevelText;
        skins = gallery->GetComponent<game::BallSkinSelection>();
        for (const Ref<GameObject>& button : skins->Balls)
            skinButtons.push_back(&*button);
        for (const Ref<GameObject>& preview : skins->Ball_Skin)
            previews.push_back(&*preview);
        confetti = &*skins->ConfettiParticle;
        comBall = &*ui->ComBall;
        comBallNumber = &*ui->ComBallNumberText;
        completeParticle = &*ui->CompleteParticle;
    }

    // The endless scene's manager, patches and ball; its best score label on the same HUD.
    void BuildEndlessMode() {
        const content::infinity::EndlessRun run = kit.BuildEndlessRun();
        endless = run.manager;
        startPatch = run.ring.front();
        endlessBall = run.player.controller;
        highScoreText = &world.Create("HighScore", &hud->transform()).AddComponent<Text>();
        content::infinity::ConnectHud(*ui, *endless, *endlessBall, *highScoreText);
    }
};

} // namespace frontend_test
