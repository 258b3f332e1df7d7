#pragma once
// Drives the endless-mode player ball: steers it as both modes do (BallControllerBase), the chain behind
// it adding to its speed. The screen flow starts the run and swaps the skin shown.
#include "game/common/BallControllerBase.h"

namespace game {

class BallPhysicsInfinite;
class InfiniteModeManager;
class PlayerCameraTargetInfiniteMode;

class BallControllerInfinite : public platform::Behaviour<BallControllerInfinite, BallControllerBase> {
public:
    platform::Ref<BallPhysicsInfinite> _BallPhysics;
    platform::Ref<PlayerCameraTargetInfiniteMode> _camTarget;
    platform::Ref<InfiniteModeManager> Manager;

    int& RunSkin() const override;
};

} // namespace game
