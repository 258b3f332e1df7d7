#pragma once
// The pieces of the "GamePlay" scene, each built into the active scene from checked data.
#include "content/readers/EffectsData.h"
#include "content/readers/GamePlayData.h"
#include "content/shared/Cameras.h"
#include "content/shared/PlayerParts.h"
#include "game/level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"

#include <vector>

namespace platform {
class Rigidbody;
}

namespace game {
class BallController;
class UIManager;
} // namespace game

namespace content::gameplay {

std::vector<RowMaterials> MakeBallMaterials(const std::vector<BallRow>& balls);

// The level ball table rows, each with a template of a loose ball of its number.
std::vector<game::GameManager::BallsInfo> BuildBallTable(const std::vector<BallRow>& balls,
                                                         const std::vector<RowMaterials>& materials);

struct PlayerRig {
    platform::GameObject* root;
    platform::Transform* cameraTarget;
    game::BallController* controller;
};
// The player ball, inactive until the level loader activates it.
PlayerRig BuildPlayer(const GamePlayData& data, const std::vector<RowMaterials>& materials,
                      game::GameManager& manager);

// One level under an inactive parent: track, curved-section volumes, finish volume, end point, finale.
platform::GameObject& BuildLevel(const Level& level, int row, const std::vector<Skin>& skins,
                                 const std::vector<RowMaterials>& materials);

// The level's finale as its layout places it, from `at` (the end point, in the level's space), with a
// floor of its own; sets the finale of `data`.
void BuildFinale(const Level& level, game::LevelData& data, platform::Transform& levelRoot, platform::Vec3 at,
                 const std::vector<Skin>& skins, const std::vector<RowMaterials>& materials);
// The main camera's closing-shot flight (disabled until a tile finale's end box starts it), and the
// main camera for every tile finale.
void ConnectFinaleCameras(const std::vector<game::GameManager::LevelInfo>& levels,
                          platform::GameObject& mainCamera);

// The HUD parts the ball uses, the level label, the coin balance, and the screen flow's references to
// the level loader and the player ball; returns the screen flow, for the screens around the HUD.
game::UIManager& BuildHud(game::GameManager& manager, game::BallController& player);

// The whole scene but the persistent objects, as its every load builds it; returns its main parts.
struct GamePlayParts {
    game::GameManager* manager;
    PlayerRig player;
    game::UIManager* ui;
    platform::GameObject* mainCamera;
};
GamePlayParts BuildGamePlay(const GamePlayData& data, const effects::EffectsData& fx);

} // namespace content::gameplay
