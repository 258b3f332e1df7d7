#pragma once
// The pieces of the "GamePlay" scene, each built into the active scene from checked data.
#include "content/gameplay/GamePlayData.h"
#include "game/level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"

#include <vector>

namespace game {
class BallController;
}

namespace content::gameplay {

// The two materials of each row of the ball table.
struct RowMaterials {
    platform::MaterialRef color;
    platform::MaterialRef number;
};
std::vector<RowMaterials> MakeBallMaterials(const std::vector<BallRow>& balls);

// A sphere renderer with the row's shell in slot 0 and its number in slot 1.
platform::MeshRenderer& AddBallBody(platform::GameObject& object, const RowMaterials& row);
// One inactive skin object per skin under `parent`, in skin order.
std::vector<platform::Ref<platform::GameObject>> BuildSkins(platform::Transform& parent,
                                                            const std::vector<Skin>& skins);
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
                                 const RowMaterials& finaleLook);

// The finale objects that the player ball's hand-off dresses, placed at `at`.
game::FinishScenario& BuildGlassWallFinale(platform::Transform& parent, platform::Vec3 at,
                                           const std::vector<Skin>& skins, const RowMaterials& look);
game::FinishScenario2& BuildTileFinale(platform::Transform& parent, platform::Vec3 at,
                                       const std::vector<Skin>& skins, const RowMaterials& look);

// Main camera with its brain, and the virtual camera following the camera target.
void BuildCameras(const CameraTuning& camera, platform::Transform& target);
// The HUD parts the ball uses, the level label, the coin balance, and the screen flow's references to
// the level loader and the player ball.
void BuildHud(game::GameManager& manager, game::BallController& player);

} // namespace content::gameplay
