#pragma once
// The pieces of the "InfiniteMode" scene, each built into the active scene from checked data.
#include "content/readers/EffectsData.h"
#include "content/readers/InfinityData.h"
#include "content/readers/SceneData.h"
#include "game/infinity/InfiniteModeManager.h"
#include "platform/core/Engine.h"

#include <vector>

namespace platform {
class Text;
}

namespace game {
class BallControllerInfinite;
class UIManager;
} // namespace game

namespace content::infinity {

// Every row of the endless table: its materials (the number label carries the tier's suffix), the
// template of a loose ball (a dropped one: it removes itself after 5 s, and is not tagged "Ball", so it
// does not merge straight back into the player it was dropped beside) and of a chain part.
std::vector<game::InfiniteModeManager::BallsInfo> BuildEndlessTable(const InfinityData& data);
// The endless manager with that table, each row's name in its name counter.
game::InfiniteModeManager& BuildEndlessManager(const InfinityData& data);

// A loose ball of a patch: a copy of its row's template under `parent` that stays until merged, tagged
// "Ball".
platform::GameObject& BuildLooseBall(const game::InfiniteModeManager::BallsInfo& row,
                                     platform::Transform* parent);

// The ring of patches, all inactive, each placed after the one before it; the first is the start. The
// skin pickups offer the shared skins.
std::vector<platform::GameObject*>
BuildPatches(const InfinityData& data, const std::vector<game::InfiniteModeManager::BallsInfo>& table,
             const std::vector<Skin>& skins);

struct EndlessPlayerRig {
    platform::GameObject* root;
    platform::Transform* cameraTarget;
    game::BallControllerInfinite* controller;
};
// The screen flow's references to the endless manager and ball, the gallery's to the manager, the ball's
// to the HUD's magnet bar, and the best score label's of the flow and of every wall.
void ConnectHud(game::UIManager& flow, game::InfiniteModeManager& manager,
                game::BallControllerInfinite& player, platform::Text& best);

// The player ball at row 0 with its chain, camera target and magnet volume, inactive until the run is
// set up.
EndlessPlayerRig BuildEndlessPlayer(const InfinityData& data, const CameraTuning& camera,
                                    const std::vector<Skin>& skins, game::InfiniteModeManager& manager);

// The endless manager with its table, the ring of patches and the player ball; the manager holds the
// ring's start as both patch slots, and the player.
struct EndlessRun {
    game::InfiniteModeManager* manager;
    std::vector<platform::GameObject*> ring;
    EndlessPlayerRig player;
};
EndlessRun BuildEndlessRun(const InfinityData& data, const CameraTuning& camera,
                           const std::vector<Skin>& skins);

// The shared HUD frame with the best score and the screens around it, connected to the endless manager
// and ball (ConnectHud); returns the screen flow.
game::UIManager& BuildHud(game::InfiniteModeManager& manager, game::BallControllerInfinite& player,
                          const std::vector<Skin>& skins);

// The whole scene but the persistent objects, as its every load builds it; returns its main parts.
struct InfiniteModeParts {
    EndlessRun run;
    game::UIManager* ui;
    platform::GameObject* mainCamera;
};
InfiniteModeParts BuildInfiniteMode(const InfinityData& data, const CameraTuning& camera,
                                    const std::vector<Skin>& skins, const effects::EffectsData& fx);

} // namespace content::infinity
