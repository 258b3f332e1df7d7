#include "game/infinity/VectorSlerp.h"
#include "platform/core/PortableMath.h"

#include <algorithm>

namespace game {

namespace {

template <class V, class T = typename V::value_type> V Slerped(V from, V to, T t) {
    constexpr T kTiny = T(1e-6);
    const T fromLength = glm::length(from);
    const T toLength = glm::length(to);
    // A zero vector has no direction to turn from or to.
    if (fromLength < kTiny || toLength < kTiny) return from + (to - from) * t;
    const V a = from / fromLength;
    const V b = to / toLength;
    const T cosine = std::clamp(glm::dot(a, b), T(-1), T(1));
    const T angle = platform::math::Acos(cosine);
    const T length = fromLength + (toLength - fromLength) * t;
    if (angle < kTiny) return a * length;
    // The unit vector in the plane of both, at right angles to `a`, towards `b`; for opposite vectors
    // any perpendicular serves.
    V across = b - a * cosine;
    if (glm::length(across) < kTiny) across = glm::cross(a, std::abs(a.x) < T(0.9) ? V(1, 0, 0) : V(0, 1, 0));
    across = glm::normalize(across);
    const T turned = angle * t;
    return (a * platform::math::Cos(turned) + across * platform::math::Sin(turned)) * length;
}

} // namespace

platform::Vec3 SlerpVector(platform::Vec3 from, platform::Vec3 to, float t) {
    return Slerped(from, to, t);
}

glm::dvec3 SlerpVector(glm::dvec3 from, glm::dvec3 to, double t) {
    return Slerped(from, to, t);
}

} // namespace game
