#pragma once
// The pieces of the "GamePlay" scene, each built into the active scene from checked data.
#include "content/gameplay/GamePlayData.h"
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

// A child object of `parent`, active or not.
platform::GameObject& CreateChild(platform::Transform& parent, const char* name, bool active = true);

// What the player balls of both modes share. The root is tagged "Player" and carries the rigid body and
// the collider; the numbered body is its first child.
struct PlayerRoot {
    platform::GameObject* root;
    platform::Rigidbody* body;
    platform::GameObject* bodyObject;
};
PlayerRoot BuildPlayerRoot(float startZ, float bodyScale);
// The magnet volume is a kinematic body of its own, so that what it overlaps (spikes, walls, the finish)
// is reported to it alone and never to the ball's own handlers; it and the effects start inactive.
struct PlayerEffects {
    platform::GameObject* magnet;
    platform::GameObject* magnetParticle;
    platform::ParticleSystem* spark;
    platform::GameObject* skinChange;
};
PlayerEffects BuildPlayerEffects(platform::Transform& root);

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

// Main camera with its brain, and the virtual camera following the camera target (a child of the player
// ball, so a finale's camera takes over when the ball leaves the scene at the finish); returns the main
// camera.
platform::GameObject& BuildCameras(const CameraTuning& camera, platform::Transform& target);
// The HUD parts the ball uses, the level label, the coin balance, and the screen flow's references to
// the level loader and the player ball; returns the screen flow, for the screens around the HUD.
game::UIManager& BuildHud(game::GameManager& manager, game::BallController& player);

} // namespace content::gameplay
