/*
 * Supplies the inherited magnet pull with the level controller's ball, read afresh on each call.
 */
#include "game/level/MagnetTrigger.h"

#include "game/level/BallController.h"

namespace game {

NumberedBall& MagnetTrigger::Player() const {
    return *_ballController->_BallPhysics;
}

} // namespace game
