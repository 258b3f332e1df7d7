// The level scene's HUD: the shared frame with the level label, and the parts the ball and the finales
// use.
#include "content/gameplay/GamePlayBuild.h"
#include "content/shared/Screens.h"
#include "game/frontend/UIManager.h"
#include "game/level/BallController.h"
#include "game/level/FinishScenario.h"
#include "game/level/FinishScenario2.h"
#include "game/level/LevelData.h"
#include "platform/core/RequireComponent.h"

namespace content::gameplay {

using namespace platform;

// Ties the screen flow, the manager and the ball to one another. The frame comes first because the
// ball's screen, magnet bar and filler are copied out of the flow it creates.
game::UIManager& BuildHud(game::GameManager& manager, game::BallController& player) {
    const HudFrame hud = BuildHudFrame("magnet_filler", "LevelText");
    game::UIManager& ui = *hud.flow;
    ui.LevelText = *hud.score;
    ui.GameMangerScript = manager;
    ui.PlayerController = player;
    player.GamePlayScreen = ui.GamePlayScreen;
    player.magnetBar = ui.magnetBar;
    player.magnetFiller = ui.magnetFiller;
    // The levels must already be in _Levels, each parent with its LevelData; a level added later
    // would not get its completion screen set here.
    for (const game::GameManager::LevelInfo& level : manager._Levels) {
        const auto& data = RequireComponent<game::LevelData>(*level.LevelParent);
        // The two finale slots are tested separately, as either may be empty.
        if (data._Finish_Scene) data._Finish_Scene->outcome().completeScreen = ui;
        if (data._Finish_Scene2) data._Finish_Scene2->outcome().completeScreen = ui;
    }
    return ui;
}

} // namespace content::gameplay
