/*
 * Hands out the endless manager's own BallSkin_No by reference, so a write through RunSkin changes
 * the manager's value.
 */
#include "game/infinity/BallControllerInfinite.h"

#include "game/infinity/InfiniteModeManager.h"

namespace game {

int& BallControllerInfinite::RunSkin() const {
    return Manager->BallSkin_No;
}

} // namespace game
