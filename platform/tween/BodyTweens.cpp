/*
 * Starts a physics-clock tween whose accessors hold the body by plain reference, so the body is
 * also passed as the written object, whose life token the system checks before each step.
 */
#include "platform/tween/BodyTweens.h"

#include "platform/tween/TweenSystem.h"

namespace platform::tween {

Tween MoveBody(Rigidbody& body, Vec3 end, float duration) {
    return System().Start(&body, duration,
                          ValueTrack<Vec3>{.get = [&body] { return body.position(); },
                                           .set = [&body](Vec3 p) { body.MovePosition(p); },
                                           .end = end},
                          TweenSystem::Clock::Physics);
}

} // namespace platform::tween
