#pragma once
// The tween operations. Each returns a Tween of `duration` seconds whose target is the animated object
// (the Transform for transform operations). It waits for the next tween update; once its delay is over it
// starts from the value the property has at that moment.
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <vector>

namespace platform::tween {

enum class Axis { X, Y, Z };

// World position; local position; one axis of either.
Tween Move(Transform& transform, Vec3 end, float duration);
Tween Move(Transform& transform, Axis axis, float end, float duration);
Tween LocalMove(Transform& transform, Vec3 end, float duration);
Tween LocalMove(Transform& transform, Axis axis, float end, float duration);
inline Tween MoveX(Transform& t, float end, float duration) {
    return Move(t, Axis::X, end, duration);
}
inline Tween MoveY(Transform& t, float end, float duration) {
    return Move(t, Axis::Y, end, duration);
}
inline Tween MoveZ(Transform& t, float end, float duration) {
    return Move(t, Axis::Z, end, duration);
}
inline Tween LocalMoveX(Transform& t, float end, float duration) {
    return LocalMove(t, Axis::X, end, duration);
}
inline Tween LocalMoveY(Transform& t, float end, float duration) {
    return LocalMove(t, Axis::Y, end, duration);
}
inline Tween LocalMoveZ(Transform& t, float end, float duration) {
    return LocalMove(t, Axis::Z, end, duration);
}

// World or local rotation to Euler angles (degrees), the shorter way round.
Tween Rotate(Transform& transform, Vec3 eulerDegrees, float duration);
Tween LocalRotate(Transform& transform, Vec3 eulerDegrees, float duration);

// Local scale: vector, uniform, one axis.
Tween Scale(Transform& transform, Vec3 end, float duration);
Tween Scale(Transform& transform, float uniform, float duration);
Tween Scale(Transform& transform, Axis axis, float end, float duration);

// Local scale leaves its start by `punch`, swings `vibrato` times with falling amplitude, overshooting the
// start by at most `elasticity` (0 ... 1) times the swing, and ends exactly at the start (see Punch.h).
Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

struct PathOptions {
    int resolution = 10; // samples per segment
    bool lookAt = false; // face along the direction of travel
};
// World position along a Catmull-Rom curve through the position at the start and then every waypoint, at
// constant speed along the sampled arc.
Tween MovePath(Transform& transform, std::vector<Vec3> waypoints, float duration, PathOptions options = {});

// A value behind a getter and a setter. With `owner` (the object the accessors touch) the tween is that
// object's and dies with it instead of calling them; without one, give it a target (SetTarget) when the
// accessors touch something that may be destroyed.
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
Tween To(const Object& owner, std::function<float()> get, std::function<void(float)> set, float end,
         float duration);
Tween To(const Object& owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
         float duration);
Tween To(const Object& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float duration);
Tween To(const Object& owner, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float duration);

// Kills every tween whose target is `target` (see Tween::Kill); returns how many.
int Kill(const Object& target, bool complete = false);

} // namespace platform::tween
