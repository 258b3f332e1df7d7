#pragma once
// The screens and HUD of a game scene: enters play by itself 0.1 s after the scene starts, handles every
// button of the menus and the HUD, advances the level counters when a level is completed and decides
// when the completion interstitial is shown. DataManager::ModeNum decides whether it addresses the
// level-mode objects (GameManager, BallController) or the endless-mode ones. The scene builder hands
// the gameplay what it reaches of the screens: the finales this completion screen, the player ball the
// play HUD and the magnet bar, the walls the best score.
#include "game/level/CompletionScreen.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class BallController;
class BallControllerInfinite;
class DataManager;
class GameManager;
class InfiniteModeManager;

// A colour of 8-bit channels, as scene data gives the completion ball colours.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    platform::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class UIManager : public platform::Behaviour<UIManager, CompletionScreen> {
public:
    // Set on the first frame when no live instance is registered, so a new scene's manager replaces the
    // one destroyed with the old scene.
    static inline platform::Ref<UIManager> Instance;

    // Delays of the screen flow, in seconds of game time.
    static constexpr double kEnterPlayDelay = 0.1;
    static constexpr double kGalleryOpenDelay = 0.1;
    static constexpr double kGalleryButtonOffDelay = 0.5;
    static constexpr double kCleaningPeriod = 30;
    // The level on which the gallery opens by itself, once over the life of the stored data.
    static constexpr int kGalleryLevel = 4;
    // The first level whose completion shows an interstitial.
    static constexpr int kFirstInterstitialLevel = 2;
    // The ball index whose completion ball is the rainbow picture (2048).
    static constexpr int kLastBallIndex = 10;

    platform::Ref<GameManager> GameMangerScript;
    platform::Ref<BallController> PlayerController;
    platform::Ref<InfiniteModeManager> InfiniteModeScript;
    platform::Ref<BallControllerInfinite> PlayerControllerinfinite;

    platform::Ref<platform::GameObject> MainMenuScreen;
    platform::Ref<platform::GameObject> BallSelectionScreen;
    platform::Ref<platform::GameObject> ShopScreen;
    platform::Ref<platform::GameObject> GamePlayScreen;     // play HUD
    platform::Ref<platform::GameObject> GameCompleteScreen; // its image shows the level's background
    platform::Ref<platform::GameObject> BallSelectBtn;      // gallery button, with a UIAnimator
    platform::Ref<platform::GameObject> TapPlayBtn;         // covers the play HUD
    platform::Ref<platform::Image> magnetFiller;            // fill shows the remaining magnet time
    platform::Ref<platform::GameObject> magnetBar;
    platform::Ref<platform::Transform> SettingBar; // the drawer opens and closes on its x scale
    platform::Ref<platform::GameObject> SoundOffHover;
    platform::Ref<platform::GameObject> VibrateOffHover;
    platform::Ref<platform::Text> LevelText;

    // The completion ball, by the player's ball index.
    std::vector<Color32> ComBallColors;
    std::vector<std::int32_t> ComBallNumber;
    platform::Ref<platform::Image> ComBall;
    std::string ComballLastBallRainBowSprite;
    platform::Ref<platform::Text> ComBallNumberText;
    platform::Ref<platform::GameObject> CompleteParticle;

    platform::Ref<platform::Canvas> _canvas; // the shop switches it to overlay rendering
    platform::Ref<platform::Text> HighScoreTxt;

    void Start() override;

    // Button handlers bound in the scene.
    void MenuPlayBtn();
    void TaptoPlayBtn();
    void OpenBallSelection(bool isActive);
    void VibrateOn();
    void VibrateOff();
    void SoundOn();
    void SoundOff();
    void SettingsBtn();
    void ShopBtn();
    void GamePlayRestart();
    void NextBtn();
    void CompleteRestartBtn();
    void CompleteHomeBtn();
    // From the play screen, before the run starts, to the main menu where the mode is chosen: the endless
    // mode has no completion screen, whose home button is the other way there.
    void MenuBtn();
    void SelectMode2048();
    void SelectModeInfinity();
    void OnPurchase(const std::string& id);

    // Called by the finales: logs the completion, shows the interstitial rule, the reached ball, relocks
    // the skins and stores the next level.
    void ShowCompleteScreen() override;
    // Unloads what nothing references and collects memory; every 30 s while the scene lives.
    void Cleaning();

private:
    void BallSelectionOn();
    void waitForDisable();
    void PlayClick() const;
    void ApplyChosenSkin();
    void ShowCompletionBall();
    void RelockSkins();
    void AdvanceLevel();
    void StepLevelBack();
    bool AdsRemoved() const;
    int LevelCount() const;
    void LogModeNumber() const;
    static void ReloadActiveScene();

    platform::Ref<DataManager> DataMangr;
    platform::tween::Tween settingTween_; // the drawer's open or close tween
};

} // namespace game
