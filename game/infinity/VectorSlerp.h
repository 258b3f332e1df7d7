#pragma once
// Spherical interpolation of two points taken as vectors from the origin: the direction turns by the
// fraction `t` of the angle between them while the length goes linearly from one length to the other.
#include "platform/core/Math.h"

namespace game {

platform::Vec3 SlerpVector(platform::Vec3 from, platform::Vec3 to, float t);

} // namespace game
