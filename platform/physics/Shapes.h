#pragma once
// World-space collision shapes and the contact and overlap tests between them.
#include "platform/core/Math.h"

namespace platform::physics {

struct Aabb {
    Vec3 min, max;
};

struct Sphere {
    Vec3 center;
    float radius;
};

struct Box {
    Vec3 center;
    glm::mat3 axes; // unit world axes of the box, as columns
    Vec3 half;      // half extents along those axes
};

// Where two shapes touch. The normal points from the second shape toward the first; depth > 0 is
// overlap, depth < 0 a gap. The point lies on the surface of the second shape.
struct ContactGeometry {
    Vec3 normal;
    Vec3 point;
    float depth;
};

Aabb BoundsOf(const Sphere& sphere);
Aabb BoundsOf(const Box& box);

// Contact of sphere `a` with `b` when the gap between them is at most `reach`.
bool Touch(const Sphere& a, const Sphere& b, float reach, ContactGeometry& out);
bool Touch(const Sphere& a, const Box& b, float reach, ContactGeometry& out);
// True when the boxes share volume (separating axis test).
bool Overlap(const Box& a, const Box& b);

} // namespace platform::physics
