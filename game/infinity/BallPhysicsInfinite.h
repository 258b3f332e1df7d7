#pragma once
// The numbered ball of the endless mode (NumberedBall), on every loose ball and on the player ball.
// Numbers run 2 … 8192 in tiers: two touching balls of the same number and tier merge, and two 8192s
// into a 2 of the next tier (the top of the table's last tier has no next row and merges no more); a
// spike halves a 2 into the 8192 of the tier below. On the player a merge grows the chain and a spike
// shortens it; a spike at 2 of tier 0 fails the run. A dropped ball removes itself 5 s after creation
// and gets a harder push than the level mode's; it is not tagged "Ball" while its drop runs, or it
// would merge straight back inside the player, and becomes so once the drop has ended and it no longer
// touches the player, who can then win it back.
#include "game/common/NumberedBall.h"

#include <cstdint>

namespace game {

class BallControllerInfinite;
class SnakeFollower;

class BallPhysicsInfinite : public platform::Behaviour<BallPhysicsInfinite, NumberedBall> {
public:
    std::int32_t Counter_Index = 0; // tier
    platform::Ref<SnakeFollower> _snakeBall;

    static constexpr std::int32_t kTierTop = 8192; // the largest number of a tier
    static constexpr float kDroppedLifetime = 5;
    static constexpr float kDroppedPush = 10;

    RowLook Row(std::int32_t index) const override;
    // The last row of the table (the top of the last tier) has no row after it to merge into.
    bool CanMerge() const override;
    bool Matches(const NumberedBall& other) const override;

    void Awake() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnCollisionExit(const platform::Collision& collision) override;
    void DestroyBall();

    // A drop is under way; further spikes are ignored until it ends.
    bool dropRunning() const { return isBallInstantiate; }

private:
    void Merging() override;
    void Merged() override;
    void PlayerGrew() override;
    void PlayerShrank() override;
    bool CanHalve() const override { return BallCurrentNo > 2 || Counter_Index > 0; }
    void FailAtSpike(platform::GameObject& spike) override;
    void TakeHalvedNumber(std::int32_t newNumber) override;
    float DropPush() const override { return kDroppedPush; }
    void Dropped(platform::GameObject& dropped) override;
    void DropEnded(platform::GameObject& dropped) override;

    // On a dropped ball: tags it "Ball" once its drop has ended and the player has left it.
    void BecomeCollectibleWhenClear();

    platform::Ref<BallControllerInfinite> _BallController;
    enum class DropState { None, Running, Ended };
    DropState drop = DropState::None;
    int playerTouches = 0;
};

} // namespace game
