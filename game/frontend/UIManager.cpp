/*
 * Runs the interface of a game scene from its first frame to a completed level. Start caches the
 * DataManager that the other methods read and schedules MenuPlayBtn, which prepares the mode named
 * by ModeNum; TaptoPlayBtn then lets the ball run. On completion, ShowCompleteScreen reports the
 * result, fills the screen and stores the next level, and the buttons that follow just reload the
 * scene or step the level back first. Settings and counters go through DataManager's GetSet
 * methods, which read without an argument and store with one.
 */
#include "game/frontend/UIManager.h"

#include "game/audio/SoundManager.h"
#include "game/common/RunFailure.h"
#include "game/data/DataManager.h"
#include "game/frontend/UIAnimator.h"
#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/InfiniteModeManager.h"
#include "game/level/BallController.h"
#include "game/level/GameManager.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/RemoteValues.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Math.h"
#include "platform/core/RequireComponent.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"

namespace game {

using platform::GameObject;
using platform::MissingReference;
namespace tween = platform::tween;

namespace {

// Highest skin index, since skins count from 0.
constexpr int kLastSkin = DataManager::kSkinCount - 1;

// The switch under an overlay replays its entrance animation.
void RestartEntrance(const platform::Ref<GameObject>& hover) {
    // Every overlay passed here must sit directly under its switch, because the animation is on
    // the parent; an overlay without a parent throws.
    platform::Transform* switchObject = hover->transform().parent();
    if (!switchObject) throw MissingReference("\"" + hover->name + "\" has no parent switch");
    RequireComponent<tween::TweenAnimation>(switchObject->gameObject()).Restart();
}

RemoteValues& Facade() {
    return *RemoteValues::Instance;
}

} // namespace

void UIManager::Start() {
    if (!Instance) Instance = this;
    // Has to come before the calls below, since AdsRemoved and LogModeNumber read DataMangr.
    DataMangr = DataManager::Instance;

    platform::Engine::Current().device().SetSleepTimeout(-1);
    platform::AudioListener::SetVolume(1);
    // Invoke delays count in game time, so a scale left at 0 would keep MenuPlayBtn from ever
    // firing.
    platform::Time::SetTimeScale(1);
    Invoke("MenuPlayBtn", kEnterPlayDelay, [this] { MenuPlayBtn(); });
    if (!AdsRemoved()) Facade().Show_Banner_Bottom();
    LogModeNumber();
    // The first cleaning comes a full period after the start, not at once.
    InvokeRepeating("Cleaning", kCleaningPeriod, kCleaningPeriod, [this] { Cleaning(); });
}

// Brings up the play HUD and has the manager of the current mode prepare its data. The run itself
// waits for TaptoPlayBtn.
void UIManager::MenuPlayBtn() {
    GamePlayScreen->SetActive(true);
    if (DataMangr->ModeNum == kEndlessMode) {
        InfiniteModeScript->IntializeData();
        HighScoreTxt->text = DataMangr->HighScoreGetSet();
    } else if (DataMangr->ModeNum == kLevelMode) {
        GameMangerScript->IntializeData();
        LevelText->text = "LEVEL " + std::to_string(DataMangr->currentLevelNo);
        if (DataMangr->currentLevelNo == kGalleryLevel && DataMangr->BallSelectionOnOneTimeGetSet() == 0) {
            Invoke("BallSelectionOn", kGalleryOpenDelay, [this] { BallSelectionOn(); });
            // The flag is stored as soon as the gallery is scheduled, so a reload of level 4 finds
            // 1 here and does not open it again.
            DataMangr->BallSelectionOnOneTimeGetSet(1);
        }
    }
}

void UIManager::TaptoPlayBtn() {
    TapPlayBtn->SetActive(false);
    // The gallery button slides from 0 to 500 and stays active meanwhile; waitForDisable switches
    // it off 0.5 s later, as hiding it here would cut the slide short.
    UIAnimator& slide = RequireComponent<UIAnimator>(*BallSelectBtn);
    slide.StartX = 0;
    slide.EndX = 500;
    StartSequence(slide.DoAnimate());
    // Whatever is not kLevelMode counts as endless here, for both the ball that is started and the
    // event that is logged.
    const bool endless = DataMangr->ModeNum != kLevelMode;
    if (endless)
        PlayerControllerinfinite->IsStartGame = true;
    else
        PlayerController->IsStartGame = true;
    Invoke("waitForDisable", kGalleryButtonOffDelay, [this] { waitForDisable(); });
    if (endless)
        Facade().LogInfinityLevelStart(DataMangr->ModeNum);
    else
        Facade().LogLevelStart(kLevelMode, DataMangr->currentLevelNo);
}

void UIManager::waitForDisable() {
    BallSelectBtn->SetActive(false);
}

void UIManager::BallSelectionOn() {
    OpenBallSelection(true);
}

// Opens or closes the skin gallery. The banner is hidden while it is open and comes back on
// closing unless adverts are removed. A new selection reaches the ball only on closing, through
// ApplyChosenSkin.
void UIManager::OpenBallSelection(bool isActive) {
    LogModeNumber();
    PlayClick();
    BallSelectionScreen->SetActive(isActive);
    if (isActive) {
        Facade().LogSkinSelectionButton();
        Facade().Hide_Banner();
        return;
    }
    ApplyChosenSkin();
    Facade().LogSkinSelectionBackButton();
    if (!AdsRemoved()) Facade().Show_Banner_Bottom();
}

// The player ball of the current mode swaps the skin it shows for the stored selection.
void UIManager::ApplyChosenSkin() {
    const int chosen = DataMangr->CurrentBallGetSet();
    if (DataMangr->ModeNum == kEndlessMode) {
        auto& skins = PlayerControllerinfinite->BallSkin;
        // The old skin goes off before the new one comes on. When both are the same index, the
        // reverse order would leave the ball with no skin showing.
        skins.at(InfiniteModeScript->BallSkin_No)->SetActive(false);
        InfiniteModeScript->BallSkin_No = chosen;
        skins.at(chosen)->SetActive(true);
    } else {
        auto& skins = PlayerController->BallSkin;
        skins.at(GameMangerScript->BallSkin_No)->SetActive(false);
        GameMangerScript->BallSkin_No = chosen;
        skins.at(chosen)->SetActive(true);
    }
}

void UIManager::VibrateOn() {
    PlayClick();
    // The overlay marks the off state, so it is hidden when vibration is on; the stored value is 1
    // for on and 0 for off.
    VibrateOffHover->SetActive(false);
    DataMangr->VibrateGetSet(1);
}

void UIManager::VibrateOff() {
    PlayClick();
    VibrateOffHover->SetActive(true);
    DataMangr->VibrateGetSet(0);
}

// The click comes last, so that it is heard at the level just switched on.
void UIManager::SoundOn() {
    SoundOffHover->SetActive(false);
    SoundManager::instance->SoundON();
    PlayClick();
}

// Plays no click, unlike the other switches.
void UIManager::SoundOff() {
    SoundOffHover->SetActive(true);
    SoundManager::instance->SoundOFF();
}

// A press while the drawer still moves takes over from the running tween, so the drawer ends where the
// last press sends it.
void UIManager::SettingsBtn() {
    PlayClick();
    platform::Transform& drawer = *SettingBar;
    settingTween_.Kill();
    // Only a drawer at exactly 0 opens. One caught halfway, say at 0.4, closes, whichever way it
    // was moving.
    if (drawer.localScale().x != 0) {
        settingTween_ = tween::Scale(drawer, tween::Axis::X, 0, 0.1f).SetEase(tween::Ease::InExpo);
        return;
    }
    settingTween_ = tween::Scale(drawer, tween::Axis::X, 1, 0.3f).SetEase(tween::Ease::OutBounce);
    RestartEntrance(VibrateOffHover);
    RestartEntrance(SoundOffHover);
}

void UIManager::ShopBtn() {
    PlayClick();
    Facade().LogShopButton();
    _canvas->renderMode = platform::Canvas::RenderMode::ScreenSpaceOverlay;
    ShopScreen->SetActive(true);
}

void UIManager::GamePlayRestart() {
    PlayClick();
    ReloadActiveScene();
}

void UIManager::ShowCompleteScreen() {
    // Taken once at the top, so the logs, the advert rule and the stored next level all work from
    // the level just completed.
    const int level = DataMangr->currentLevelNo;
    Facade().LogLevelCompleteSuccessful(DataMangr->ModeNum, level);
    if (!AdsRemoved() && level >= kFirstInterstitialLevel) {
        // Completing level 2 gives "Complete_Level_2_Interstitial_Ad", sent to both analytics
        // services; level 1 shows no advert.
        const std::string event = "Complete_Level_" + std::to_string(level) + "_Interstitial_Ad";
        Facade().LogInterstitialEvent(event);
        EventAnalyticsHandler::Instance->LogCustomAnalyticsEvent(event);
        Facade().Show_Interstital();
    }
    ResetFailureCount();
    MainMenuScreen->SetActive(false);
    GamePlayScreen->SetActive(false);
    GameCompleteScreen->SetActive(true);
    CompleteParticle->SetActive(true);
    RequireComponent<platform::Image>(*GameCompleteScreen).sprite =
        GameMangerScript->CurrentLevel->completeScreenBg;
    ShowCompletionBall();
    RelockSkins();
    // Two counters move on: the displayed level number keeps growing, while the row in the list of
    // levels, moved by AdvanceLevel, wraps round.
    DataMangr->CurrentLevelNoGetSet(platform::SaturatingAdd(level, 1));
    AdvanceLevel();
}

void UIManager::ShowCompletionBall() {
    // One index picks both colour and number, so each list needs an entry for every ball the
    // player can reach, 11 for index 10. at() throws if one is too short.
    const int index = PlayerController->_BallPhysics->BallIndex;
    ComBall->color = ComBallColors.at(std::size_t(index)).ToColor();
    ComBallNumberText->text = std::to_string(ComBallNumber.at(std::size_t(index)));
    if (index == kLastBallIndex) ComBall->sprite = ComballLastBallRainBowSprite;
}

// Skins bought with an advert last until the next completed level; skin 0 is never locked.
void UIManager::RelockSkins() {
    // With all skins unlocked for good, the locks and the current selection both stay as they are.
    if (DataMangr->UnlockAllBallGetSet() != 0) return;
    for (int n = 1; n <= kLastSkin; ++n)
        DataMangr->SetBallPref(n, 0);
    // The selected skin may be one just locked, so the selection falls back to skin 0.
    DataMangr->CurrentBallGetSet(0);
}

// The list of levels starts again from the first after the last one.
void UIManager::AdvanceLevel() {
    const int row = DataMangr->LevelNo;
    const int last = LevelCount() - 1;
    // With 5 levels, row 3 becomes 4 and row 4 becomes 0. A row beyond the last is left alone.
    if (row < last)
        DataMangr->LevelNoGetSet(row + 1);
    else if (row == last)
        DataMangr->LevelNoGetSet(0);
}

// Undoes the advance made by ShowCompleteScreen, wrapping the other way: with 5 levels, row 0 goes
// back to 4 and row 3 to 2.
void UIManager::StepLevelBack() {
    DataMangr->CurrentLevelNoGetSet(platform::SaturatingAdd(DataMangr->currentLevelNo, -1));
    const int row = DataMangr->LevelNo;
    DataMangr->LevelNoGetSet(row == 0 ? LevelCount() - 1 : row - 1);
}

// Changes no counter, because ShowCompleteScreen has already stored the next level; the reload is
// enough.
void UIManager::NextBtn() {
    PlayClick();
    Facade().LogGameCompleteNext();
    ReloadActiveScene();
}

void UIManager::CompleteRestartBtn() {
    PlayClick();
    // Must precede the reload, or the scene would start on the next level instead of the one just
    // completed.
    StepLevelBack();
    ReloadActiveScene();
}

void UIManager::CompleteHomeBtn() {
    PlayClick();
    MainMenuScreen->SetActive(true);
    GamePlayScreen->SetActive(false);
    GameCompleteScreen->SetActive(false);
}

void UIManager::MenuBtn() {
    PlayClick();
    MainMenuScreen->SetActive(true);
    GamePlayScreen->SetActive(false);
}

void UIManager::SelectMode2048() {
    // The mode is set before the load begins, so it is already in place when the new scene asks
    // for it.
    DataMangr->ModeNum = kLevelMode;
    Facade().LogSelectedMode(kLevelMode);
    platform::SceneManager::LoadSceneAsync("GamePlay");
}

void UIManager::SelectModeInfinity() {
    DataMangr->ModeNum = kEndlessMode;
    Facade().LogSelectedMode(kEndlessMode);
    platform::SceneManager::LoadSceneAsync("InfiniteMode");
}

void UIManager::OnPurchase(const std::string&) {}

void UIManager::Cleaning() {
    platform::Device& device = platform::Engine::Current().device();
    device.UnloadUnusedAssets();
    device.CollectGarbage();
}

void UIManager::PlayClick() const {
    SoundManager::instance->PlayClickSound();
}

bool UIManager::AdsRemoved() const {
    return DataMangr->RemoveAdsGetSet() != 0;
}

int UIManager::LevelCount() const {
    // The cast to int matters to callers that subtract 1: an empty list gives -1, where an
    // unsigned size would wrap to a huge number.
    return int(GameMangerScript->_Levels.size());
}

void UIManager::LogModeNumber() const {
    platform::Log::Message("ModeNum " + std::to_string(DataMangr->ModeNum));
}

void UIManager::ReloadActiveScene() {
    platform::SceneManager::LoadSceneAsync(platform::SceneManager::ActiveSceneName());
}

} // namespace game
