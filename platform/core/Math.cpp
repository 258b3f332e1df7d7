/*
 * Builds, blends and takes apart rotations through the math:: functions, turning degrees to
 * radians on the way in and back on the way out.
 */
#include "platform/core/Math.h"
#include "platform/core/PortableMath.h"

namespace platform {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

float Wrap360(float degrees) {
    float d = math::Fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to 360.0f itself; this brings it to 0 and
    // keeps the result below 360.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
} // namespace

Quat TurnAbout(Vec3 unitAxis, float radians) {
    const float half = radians * 0.5f;
    return Quat(math::Cos(half), unitAxis * math::Sin(half));
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return TurnAbout(glm::normalize(axis), degrees * kDegToRad);
}

Quat Slerp(Quat from, Quat to, float t) {
    float cosine = glm::dot(from, to);
    if (cosine < 0) { // the other of the two quaternions of `to`'s rotation is nearer
        to = -to;
        cosine = -cosine;
    }
    // For nearly equal rotations the angle is close to 0 and so is the sine divided by below, so
    // the parts are blended linearly instead.
    if (cosine > 1 - std::numeric_limits<float>::epsilon()) {
        auto mix = [t](float a, float b) { return a * (1 - t) + b * t; };
        return Quat(mix(from.w, to.w), mix(from.x, to.x), mix(from.y, to.y), mix(from.z, to.z));
    }
    const float angle = math::Acos(cosine);
    return (math::Sin((1 - t) * angle) * from + math::Sin(t * angle) * to) / math::Sin(angle);
}

Quat Euler(Vec3 d) {
    const Quat qx = TurnAbout(Vec3(1, 0, 0), d.x * kDegToRad);
    const Quat qy = TurnAbout(Vec3(0, 1, 0), d.y * kDegToRad);
    const Quat qz = TurnAbout(Vec3(0, 0, 1), d.z * kDegToRad);
    return qy * qx * qz;
}

Vec3 EulerAngles(Quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[column][row]; for R = Ry Rx Rz the middle row is (cx sz, cx cz, -sx).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = math::Asin(sx), y, z;
    // Past about 89.7 degrees of pitch, cx is almost 0 and y and z turn about the same axis. The
    // other branch then gives the whole turn to y and sets z to 0.
    if (std::abs(sx) < 0.99999f) {
        y = math::Atan2(m[2][0], m[2][2]);
        z = math::Atan2(m[0][1], m[1][1]);
    } else {
        y = math::Atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    // A forward of almost no length has no direction to normalize.
    if (glm::dot(forward, forward) < 1e-12f) return IdentityQuat();
    const Vec3 z = glm::normalize(forward);
    Vec3 x = glm::cross(up, z);
    // When up is parallel to forward the cross product vanishes, so a world axis not close to
    // forward takes its place.
    if (glm::dot(x, x) < 1e-12f) x = glm::cross(std::abs(z.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), z);
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

} // namespace platform
