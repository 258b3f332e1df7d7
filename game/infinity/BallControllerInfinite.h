#pragma once
// The endless-mode player ball. This holds what the screen flow sets on it (the start of the run and the
// skin shown); its steering, merging and chain come with the endless mode.
#include "platform/core/Engine.h"

#include <vector>

namespace game {

class BallControllerInfinite : public platform::Behaviour<BallControllerInfinite> {
public:
    bool IsStartGame = false; // the ball moves only while set
    std::vector<platform::Ref<platform::GameObject>> BallSkin;
};

} // namespace game
