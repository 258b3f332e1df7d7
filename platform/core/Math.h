#pragma once
// Vector and rotation types with the engine's conventions: left-handed, y up, z forward, x right,
// angles in degrees at the API, Euler angles applied z, then x, then y.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

// Degrees to radians, and a full turn in radians.
inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
inline constexpr double kTwoPi = 6.283185307179586;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace vec3 {
inline constexpr Vec3 zero{0, 0, 0};
inline constexpr Vec3 one{1, 1, 1};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 back{0, 0, -1};
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 left{-1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 down{0, -1, 0};
} // namespace vec3

inline Quat IdentityQuat() {
    return Quat(1, 0, 0, 0);
}

// Rotation that applies z, then x, then y (degrees).
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}
// Euler angles of a rotation, each in [0, 360).
Vec3 EulerAngles(Quat q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(Vec3 forward, Vec3 up = vec3::up);
Quat AngleAxis(float degrees, Vec3 axis);
// The turn by `radians` about a unit axis, with the same rounding on every platform.
Quat TurnAbout(Vec3 unitAxis, float radians);
// The shortest-arc blend of two rotations (glm::slerp's form), with the same rounding everywhere.
Quat Slerp(Quat from, Quat to, float t);

// a + b, held at the ends of int's range instead of overflowing (counters that the player grows).
inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline float Distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

} // namespace platform
