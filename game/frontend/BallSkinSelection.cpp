/*
 * Moves a highlight between skin buttons: a tap first takes it off the previous button, then marks
 * the new one. An unlocked skin is marked and stored at once. A locked one only gets its preview,
 * and the rewarded-video callback later unlocks, marks and stores it. Whether a skin is unlocked
 * is asked of the data manager each time, so the buttons keep no copy of it.
 */
#include "game/frontend/BallSkinSelection.h"

#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/infinity/InfiniteModeManager.h"
#include "game/level/GameManager.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/RemoteValues.h"
#include "platform/core/RequireComponent.h"
#include "platform/ui/Image.h"

namespace game {

using platform::GameObject;

namespace {

// The values are positions among the button's children, so reordering those in the scene breaks
// the marks.
enum ButtonChild { kFrame = 2, kLockedMark = 3, kUnlockedMark = 4, kSelectedMark = 5 };

GameObject& Child(const GameObject& button, ButtonChild child) {
    return button.transform().GetChild(child).gameObject();
}

platform::Image& ImageOf(const GameObject& object) {
    return RequireComponent<platform::Image>(object);
}

} // namespace

void BallSkinSelection::Awake() {
    // The gallery serves both modes and takes the data from whichever manager exists; the level
    // manager goes first if both do.
    if (GameManager::Instance && !_dataManager) _dataManager = Manager->_dataManager;
    if (InfiniteModeManager::Instance && !_dataManager) _dataManager = infinitManger->_dataManager;
    CurrentBallIndex = _dataManager->CurrentBallGetSet();
    for (std::size_t n = 0; n < Balls.size(); ++n) {
        if (!Unlocked(std::int32_t(n))) continue;
        Child(*Balls[n], kLockedMark).SetActive(false);
        Child(*Balls[n], kUnlockedMark).SetActive(true);
    }
    // This follows the loop because it hides the unlocked mark that the loop has just shown on the
    // selected button.
    SelectedBallStatus(CurrentBallIndex);
}

void BallSkinSelection::SelectBallFunc(std::int32_t _BallIndex) {
    SoundManager::instance->PlayClickSound();
    // The reset must run before CurrentBallIndex changes, since that index is the only record of
    // which button and preview to clear. Tapping the selected skin again clears it and then marks
    // it anew.
    RecetBallBtns(CurrentBallIndex);
    CurrentBallIndex = _BallIndex;
    if (Unlocked(_BallIndex)) {
        SelectedBallStatus(_BallIndex);
        _dataManager->CurrentBallGetSet(_BallIndex);
        return;
    }
    // The preview shows while the advert runs; the stored selection waits for the reward.
    BallIndex = _BallIndex;
    Ball_Skin.at(std::size_t(_BallIndex))->SetActive(true);
    RemoteValues::Instance->Show_Rewarded_Video(
        [self = platform::Ref<BallSkinSelection>(this)] { self->VideoAdCallBack(); });
}

void BallSkinSelection::VideoAdCallBack() {
    RemoteValues::Instance->LogRewardedEvent(kRewardedEventName, BallIndex);
    EventAnalyticsHandler::Instance->LogCustomAnalyticsEvent(kRewardedEventName + std::to_string(BallIndex));
    ConfettiParticle->Play();
    _dataManager->SetBallPref(CurrentBallIndex, 1);
    SelectedBallStatus(CurrentBallIndex);
    _dataManager->CurrentBallGetSet(CurrentBallIndex);
}

void BallSkinSelection::SelectedBallStatus(std::int32_t _BallIndex) {
    const GameObject& button = *Balls.at(std::size_t(_BallIndex));
    Ball_Skin.at(std::size_t(_BallIndex))->SetActive(true);
    ImageOf(button).sprite = ActiveBallScreen;
    ImageOf(Child(button, kFrame)).sprite = FaderGreen;
    Child(button, kLockedMark).SetActive(false);
    Child(button, kUnlockedMark).SetActive(false);
    Child(button, kSelectedMark).SetActive(true);
    RemoteValues::Instance->LogSkinSelectButton(_BallIndex);
}

void BallSkinSelection::RecetBallBtns(std::int32_t _ballIndex) {
    const GameObject& button = *Balls.at(std::size_t(_ballIndex));
    const bool unlocked = Unlocked(_ballIndex);
    Ball_Skin.at(std::size_t(_ballIndex))->SetActive(false);
    ImageOf(button).sprite = NormalBallScreen;
    ImageOf(Child(button, kFrame)).sprite = FaderBlue;
    // The unlock state decides which mark returns, so a locked skin that was only previewed shows
    // its lock again.
    Child(button, kLockedMark).SetActive(!unlocked);
    Child(button, kUnlockedMark).SetActive(unlocked);
    Child(button, kSelectedMark).SetActive(false);
}

bool BallSkinSelection::Unlocked(std::int32_t ballIndex) const {
    return _dataManager->GetBallUnlocked(ballIndex);
}

} // namespace game
