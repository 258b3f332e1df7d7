#pragma once
// What a tween drives. Each track captures its start when the tween starts and then applies an eased
// progress (0 at the start, 1 at the end; overshooting eases go beyond).
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/tween/CatmullRomPath.h"

#include <functional>
#include <variant>
#include <vector>

namespace platform::tween {

// Written (1 - p) a + p b, so that p = 0 and p = 1 give the ends exactly.
template <class T> T Blend(T a, T b, float p) {
    return a * (1 - p) + b * p;
}
inline float Interpolate(float a, float b, float p) {
    return Blend(a, b, p);
}
inline Vec2 Interpolate(Vec2 a, Vec2 b, float p) {
    return Blend(a, b, p);
}
inline Vec3 Interpolate(Vec3 a, Vec3 b, float p) {
    return Blend(a, b, p);
}
inline Color Interpolate(Color a, Color b, float p) {
    return {Blend(a.r, b.r, p), Blend(a.g, b.g, p), Blend(a.b, b.b, p), Blend(a.a, b.a, p)};
}
// Along the shorter arc between the two rotations (b itself at p = 1); p outside [0, 1] keeps turning
// about the same axis.
Quat Interpolate(Quat a, Quat b, float p);

// A value read and written through accessors: positions, scales, rotations, colours, game fields.
template <class T> struct ValueTrack {
    std::function<T()> get;
    std::function<void(T)> set;
    T end{};
    T start{};

    void Begin() { start = get(); }
    void Apply(float p) { set(Interpolate(start, end, p)); }
};

// A punch around the value at the start (see PunchOffset); the progress is clamped to [0, 1].
struct PunchTrack {
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    Vec3 punch{};
    int vibrato = 10;
    float elasticity = 1;
    Vec3 start{};

    void Begin() { start = get(); }
    void Apply(float p);
};

// A world-space move along a Catmull-Rom path from the position at the start through the waypoints, at
// constant speed along the sampled arc; the progress is clamped to [0, 1].
struct PathTrack {
    Transform* transform = nullptr;
    std::vector<Vec3> waypoints;
    int resolution = 10;
    bool lookAt = false; // face along the direction of travel
    CatmullRomPath path{};

    void Begin();
    void Apply(float p);
};

using Track = std::variant<std::monostate, ValueTrack<float>, ValueTrack<Vec2>, ValueTrack<Vec3>,
                           ValueTrack<Color>, ValueTrack<Quat>, PunchTrack, PathTrack>;

} // namespace platform::tween
