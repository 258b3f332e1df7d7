#pragma once
// The numbered ball of the endless mode, on every loose ball and on the player ball. Numbers run 2 …
// 8192 in tiers; two touching balls of the same number and tier merge into one of double the number,
// and two 8192s into a 2 of the next tier. On the player a merge grows the chain and a spike halves the
// number, dropping a ball of the half and shortening the chain; a spike at 2 of tier 0 fails the run.
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"

#include <cstdint>
#include <vector>

namespace game {

class BallControllerInfinite;
class SnakeFollower;

class BallPhysicsInfinite : public platform::Behaviour<BallPhysicsInfinite> {
public:
    bool isdeductBall = false; // a dropped ball: it removes itself 5 s after creation
    bool IsPlayer = false;
    float BallScale = 1;                            // the body's settled uniform scale
    std::int32_t BallIndex = 0;                     // row of the endless ball table
    std::int32_t BallCurrentNo = 2;                 // 2 … 8192
    platform::Ref<platform::MeshRenderer> Ballbody; // slot 0 colour shell, slot 1 number
    std::int32_t Counter_Index = 0;                 // tier
    platform::Ref<SnakeFollower> _snakeBall;

    static constexpr std::int32_t kTierTop = 8192; // the largest number of a tier
    static constexpr float kDroppedLifetime = 5;

    void Awake() override;
    void OnCollisionStay(const platform::Collision& collision) override;
    void OnTriggerEnter(platform::Collider& other) override;

    // Slots 0 and 1 of this ball's own material list take the row's colour and number.
    void ChangeMaterial(std::int32_t _BallIndex);
    // The merge result: the new number, the pop from the old size to the new one; on the player the hit
    // cue, the spark and a longer chain.
    void NewBallData(std::int32_t newNumber, std::int32_t NewBallIndex);
    // The spike drop: the halved number and size, the dropped ball of that number, a shorter chain.
    void DeductNumber(std::int32_t newNumber, std::int32_t NewBallIndex);
    void DestroyBall();
    void Die();

    // A drop is under way; further spikes are ignored until it ends.
    bool dropRunning() const { return isBallInstantiate; }

private:
    void DropAtSpike(platform::GameObject& spike);
    void FailAtSpike(platform::GameObject& spike);

    platform::Ref<BallPhysicsInfinite> TempBall;
    platform::Ref<BallControllerInfinite> _BallController;
    bool isBallInstantiate = false;
    std::vector<platform::MaterialRef> newMaterials;
};

} // namespace game
