#pragma once
// Tweens of rigid bodies.
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

namespace platform::tween {

// A physics move: every physics step the body is sent (Rigidbody::MovePosition) to the eased point between
// its position at the start and `end`, so its contacts are solved along the way. The tween follows the
// physics clock: it advances in the fixed steps, just before the physics step, and its callbacks run
// there; SetUpdate does not change that. The body is the target.
Tween MoveBody(Rigidbody& body, Vec3 end, float duration);

} // namespace platform::tween
