#pragma once
// The numbered ball of level mode, on every loose ball and on the player ball. It takes the look of its
// number from the level ball table, merges with a touching ball of the same number into one ball of
// double the number, and, on the player ball, applies the obstacle rule: from 4 up the number halves and
// a ball of the half drops beside it; at 2 the run fails.
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"

#include <vector>

namespace platform {
class Rigidbody;
}

namespace game {

class BallController;

class BallPhysics : public platform::Behaviour<BallPhysics> {
public:
    bool isdeductBall = false;
    bool IsPlayer = false;
    float BallScale = 1;                            // current body scale, from the ball table row
    int BallIndex = 0;                              // row of the level ball table
    int BallCurrentNo = 2;                          // 2^(BallIndex + 1); set together with BallIndex
    platform::Ref<platform::MeshRenderer> Ballbody; // slot 0 colour shell, slot 1 number

    static constexpr int kLargestNumber = 2048;
    static constexpr float kSpeedPerStep = 0.04f; // forward speed gained per merge, lost per penalty

    void Awake() override;
    void OnCollisionStay(const platform::Collision& collision) override;
    void OnTriggerEnter(platform::Collider& other) override;

    // Slots 0 and 1 of this ball's own material list take the row's colour and number.
    void ChangeMaterial(int _BallIndex);
    // The merge result: the new number, the pop from the old size to the new one, and on the player the
    // hit cue, the spark and the speed gain.
    void NewBallData(int newNumber, int NewBallIndex);
    // The obstacle penalty: the new (halved) number and size, and the dropped ball of that number.
    void DeductNumber(int newNumber, int NewBallIndex);
    void Die();

    // An obstacle penalty is running; a second one waits until it has ended.
    bool penaltyRunning() const { return isBallInstantiate; }

private:
    void HitObstacle(platform::GameObject& obstacle);
    void FailAtObstacle(platform::GameObject& obstacle);

    platform::Ref<BallPhysics> TempBall;
    platform::Ref<BallController> _BallController;
    std::vector<platform::MaterialRef> newMaterials;
    bool isBallInstantiate = false;
};

} // namespace game
