#pragma once
// Spherical interpolation of two points taken as vectors from the origin: the direction turns by the
// fraction `t` of the angle between them while the length goes linearly from one length to the other.
// In single precision for the simulation; in double for drawing, where points far from the origin must
// move without rounding noise (in float the angle between two close points is only a few steps of
// rounding wide).
#include "platform/core/Math.h"

namespace game {

platform::Vec3 SlerpVector(platform::Vec3 from, platform::Vec3 to, float t);
glm::dvec3 SlerpVector(glm::dvec3 from, glm::dvec3 to, double t);

} // namespace game
