#include "game/level/GameManager.h"

#include "game/data/StoredSkin.h"

#include <string>

namespace game {

using platform::Log;

void GameManager::Awake() {
    if (!Instance) Instance = this;
}

void GameManager::Start() {
    _dataManager = platform::FindObjectOfType<DataManager>();
}

void GameManager::IntializeData() {
    CurrentLevelNo = LevelRowToPlay();
    platform::GameObject& levelParent = *_Levels.at(CurrentLevelNo).LevelParent;
    CurrentLevel = levelParent.GetComponent<LevelData>();
    levelParent.SetActive(true);
    BallSkin_No = SkinToShow(*_dataManager, "GameManager");
    Player->SetActive(true);
}

// A stored row outside the table (say, after levels were removed) would fail every start. The run plays
// the wrapped row and the in-memory row follows it, so the next completion stores its successor; the
// store itself is left alone until then.
int GameManager::LevelRowToPlay() {
    const int stored = _dataManager->LevelNo;
    const int count = int(_Levels.size());
    if (count == 0 || (stored >= 0 && stored < count)) return stored;
    const int row = (stored % count + count) % count;
    Log::Message("GameManager: stored LevelNo " + std::to_string(stored) + " is outside the " +
                 std::to_string(count) + " levels; playing row " + std::to_string(row));
    _dataManager->LevelNo = row;
    return row;
}

void ApplyBallRowMaterials(platform::MeshRenderer& renderer, const GameManager::BallsInfo& row) {
    std::vector<platform::MaterialRef> materials = renderer.sharedMaterials;
    materials.at(0) = row.BallColorMat;
    materials.at(1) = row.BallNoMat;
    renderer.sharedMaterials = std::move(materials);
}

} // namespace game
