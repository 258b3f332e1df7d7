#pragma once
// The numbered ball of level mode (NumberedBall), on every loose ball and on the player ball: numbers 2
// … 2048 from the level ball table; on the player a merge gains speed and a spike costs it, and a spike
// at 2 fails the run. The session's tally counts the merges and the spike penalties.
#include "game/common/NumberedBall.h"

namespace game {

class BallController;

class BallPhysics : public platform::Behaviour<BallPhysics, NumberedBall> {
public:
    static constexpr int kLargestNumber = 2048;
    static constexpr float kSpeedPerStep = 0.04f; // forward speed gained per merge, lost per penalty

    RowLook Row(std::int32_t index) const override;
    bool CanMerge() const override { return BallCurrentNo < kLargestNumber; }

    void Awake() override;

    // A spike penalty is running; a second one waits until it has ended.
    bool penaltyRunning() const { return isBallInstantiate; }

private:
    void Merging() override;
    void PlayerGrew() override;
    void PlayerShrank() override;
    void Dropping() override;
    void FailAtSpike(platform::GameObject& spike) override;

    platform::Ref<BallController> _BallController;
};

} // namespace game
