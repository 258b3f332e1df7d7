#pragma once
// The level-mode magnet volume, on the player ball's Magnet_Trigger child and active while a magnet
// runs. It pulls a loose ball of the player's number onto the player ball, one at a time: the ball flies
// in 0.5 s to where the player was when the pull began, and merges on contact as any ball does.
//
// The volume must be a kinematic body of its own. A trigger on the player's own body would have its
// overlaps reported to the player's handlers too, so spikes and the finish volume within its radius
// would act on the player from afar; a body of its own keeps them to this component.
#include "game/level/BallPhysics.h"
#include "platform/core/Engine.h"

namespace game {

class BallController;

class MagnetTrigger : public platform::Behaviour<MagnetTrigger> {
public:
    platform::Ref<BallController> _ballController; // whose ball it attracts to
    platform::Ref<BallPhysics> TempBall;           // the latest matching-tagged ball seen in the volume
    int Counter = 0;                               // 0 while idle; counts stay events while a pull runs

    static constexpr float kPullSeconds = 0.5f;

    void OnTriggerStay(platform::Collider& other) override;

private:
    void PullDone();
};

} // namespace game
