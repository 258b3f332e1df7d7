#pragma once
// The point that the level camera follows (CameraTarget); the curved sections tween its curved follow.
#include "game/common/CameraTarget.h"

namespace game {

class PlayerCameraTargetPoint : public platform::Behaviour<PlayerCameraTargetPoint, CameraTarget> {};

} // namespace game
