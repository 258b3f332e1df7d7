#pragma once
// The level-mode magnet volume (MagnetPull), pulling to the level-mode player ball.
#include "game/common/MagnetPull.h"

namespace game {

class BallController;

class MagnetTrigger : public platform::Behaviour<MagnetTrigger, MagnetPull> {
public:
    platform::Ref<BallController> _ballController; // whose ball it attracts to

    NumberedBall& Player() const override;
};

} // namespace game
