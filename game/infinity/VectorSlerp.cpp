#include "game/infinity/VectorSlerp.h"
#include "platform/core/PortableMath.h"

namespace game {

using platform::Vec3;

namespace {
constexpr float kTiny = 1e-6f;
} // namespace

Vec3 SlerpVector(Vec3 from, Vec3 to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A zero vector has no direction to turn from or to.
    if (fromLength < kTiny || toLength < kTiny) return platform::Lerp(from, to, t);
    const Vec3 a = from / fromLength;
    const Vec3 b = to / toLength;
    const float cosine = platform::Clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = platform::math::Acos(cosine);
    const float length = platform::Lerp(fromLength, toLength, t);
    if (angle < kTiny) return a * length;
    // The unit vector in the plane of both, at right angles to `a`, towards `b`; for opposite vectors
    // any perpendicular serves.
    Vec3 across = b - a * cosine;
    if (glm::length(across) < kTiny) {
        across = glm::cross(a, std::abs(a.x) < 0.9f ? platform::vec3::right : platform::vec3::up);
    }
    across = glm::normalize(across);
    const float turned = angle * t;
    return (a * platform::math::Cos(turned) + across * platform::math::Sin(turned)) * length;
}

} // namespace game
