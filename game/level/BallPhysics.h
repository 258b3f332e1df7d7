#pragma once
// The numbered ball of level mode, on every loose ball and on the player ball: its number, its row of
// the level ball table and its body. The player ball's finish hand-off reads them; merging and the
// obstacle rule act on them.
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"

namespace game {

class BallPhysics : public platform::Behaviour<BallPhysics> {
public:
    bool isdeductBall = false;
    bool IsPlayer = false;
    float BallScale = 1;                            // current body scale, from the ball table row
    int BallIndex = 0;                              // row of the level ball table
    int BallCurrentNo = 2;                          // 2^(BallIndex + 1)
    platform::Ref<platform::MeshRenderer> Ballbody; // slot 0 colour shell, slot 1 number
};

} // namespace game
