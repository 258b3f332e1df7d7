#pragma once
// The point that the endless-mode camera follows (CameraTarget).
#include "game/common/CameraTarget.h"

namespace game {

class PlayerCameraTargetInfiniteMode
    : public platform::Behaviour<PlayerCameraTargetInfiniteMode, CameraTarget> {};

} // namespace game
