#pragma once
// Drives the level-mode player ball: steers it as both modes do (BallControllerBase), holds the width
// limit off once a curved section has lifted it, hands the ball to the level's finale at the finish
// volume and hides the play HUD.
#include "game/common/BallControllerBase.h"
#include "game/level/BallPhysics.h"

#include <functional>
#include <optional>

namespace game {

class GameManager;
class PlayerCameraTargetPoint;

class BallController : public platform::Behaviour<BallController, BallControllerBase> {
public:
    platform::Ref<BallPhysics> _BallPhysics;
    platform::Ref<PlayerCameraTargetPoint> _camTarget;
    platform::Ref<GameManager> Manager;
    platform::Ref<platform::GameObject> GamePlayScreen; // the play HUD, handed over by the scene builder

    int& RunSkin() const override;

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;

    // Game time at which the ball entered the finish volume, if it has.
    std::optional<double> finishTime() const { return finishTime_; }

private:
    void HandOffToGlassWallFinale();
    void HandOffToTileFinale();
    void MoveToEndThen(std::function<void()> completion);

    std::optional<double> finishTime_;
};

} // namespace game
