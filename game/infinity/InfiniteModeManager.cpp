#include "game/infinity/InfiniteModeManager.h"

namespace game {

void InfiniteModeManager::Awake() {
    if (!Instance) Instance = this;
}

void InfiniteModeManager::Start() {
    _dataManager = platform::FindObjectOfType<DataManager>();
}

void InfiniteModeManager::IntializeData() {
    BallSkin_No = _dataManager->CurrentBallGetSet();
    LastPatch->SetActive(true);
    Player->SetActive(true);
}

} // namespace game
