// The finales dress their balls from the level ball table, the same way the player ball's hand-off does.
#include "game/level/FinishScenario.h"
#include "game/level/FinishScenario2.h"
#include "game/level/GameManager.h"

namespace game {

void FinishScenario::ChangeMaterial(platform::MeshRenderer& BallRender, int _BallIndex) {
    ApplyBallRowMaterials(BallRender, GameManager::Instance->_BallsInfo.at(_BallIndex));
}

void FinishScenario2::ChangeMaterial(platform::MeshRenderer& BallRender, int _BallIndex) {
    ApplyBallRowMaterials(BallRender, GameManager::Instance->_BallsInfo.at(_BallIndex));
}

} // namespace game
