/*
 * Start finds the data manager that IntializeData later reads the skin from, so Start has to run
 * before IntializeData is called.
 */
#include "game/infinity/InfiniteModeManager.h"

#include "game/data/StoredSkin.h"

namespace game {

void InfiniteModeManager::Awake() {
    if (!Instance) Instance = this;
}

void InfiniteModeManager::Start() {
    _dataManager = platform::FindObjectOfType<DataManager>();
}

void InfiniteModeManager::IntializeData() {
    BallSkin_No = SkinToShow(*_dataManager, "InfiniteModeManager");
    LastPatch->SetActive(true);
    Player->SetActive(true);
}

} // namespace game
