/*
 * Turns each tween operation into a track and hands it to the current engine's TweenSystem, which
 * advances it from then on. Plain values go through Value, which pairs a getter and a setter in a
 * ValueTrack; punches and paths fill their own track types. No property is read or written during
 * these calls: that happens once the system starts the tween. The accessors hold the Transform by
 * reference, so the same object is also passed as the one written to, which ties the tween's life
 * to it.
 */
#include "platform/tween/Tweens.h"

#include "platform/tween/TweenSystem.h"

namespace platform::tween {

namespace {

// Callers name T explicitly, since it cannot be deduced from a lambda passed as a std::function. A
// null `writes` leaves the tween with no object whose destruction would end it, until SetTarget
// gives it one.
template <class T>
Tween Value(const Object* writes, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    return System().Start(writes, duration,
                          ValueTrack<T>{.get = std::move(get), .set = std::move(set), .end = end});
}

// Relies on the order of the enumerators: X, Y and Z give 0, 1 and 2, the component indices of a
// Vec3.
int Index(Axis axis) {
    return int(axis);
}

} // namespace

Tween Move(Transform& t, Vec3 end, float duration) {
    return Value<Vec3>(
        &t, [&t] { return t.position(); }, [&t](Vec3 p) { t.SetPosition(p); }, end, duration);
}

Tween Move(Transform& t, Axis axis, float end, float duration) {
    const int i = Index(axis);
    return Value<float>(
        &t, [&t, i] { return t.position()[i]; },
        [&t, i](float v) {
            // The whole position is read again on each call and one component replaced, so tweens
            // on x and y of the same Transform can run together without undoing each other.
            Vec3 p = t.position();
            p[i] = v;
            t.SetPosition(p);
        },
        end, duration);
}

Tween LocalMove(Transform& t, Vec3 end, float duration) {
    return Value<Vec3>(
        &t, [&t] { return t.localPosition(); }, [&t](Vec3 p) { t.SetLocalPosition(p); }, end, duration);
}

Tween LocalMove(Transform& t, Axis axis, float end, float duration) {
    const int i = Index(axis);
    return Value<float>(
        &t, [&t, i] { return t.localPosition()[i]; },
        [&t, i](float v) {
            Vec3 p = t.localPosition();
            p[i] = v;
            t.SetLocalPosition(p);
        },
        end, duration);
}

Tween Rotate(Transform& t, Vec3 eulerDegrees, float duration) {
    // The angles become a quaternion here, so full turns are lost: 370 degrees about one axis ends
    // in the same orientation as 10.
    return Value<Quat>(
        &t, [&t] { return t.rotation(); }, [&t](Quat q) { t.SetRotation(q); }, Euler(eulerDegrees), duration);
}

Tween LocalRotate(Transform& t, Vec3 eulerDegrees, float duration) {
    return Value<Quat>(
        &t, [&t] { return t.localRotation(); }, [&t](Quat q) { t.SetLocalRotation(q); }, Euler(eulerDegrees),
        duration);
}

Tween Scale(Transform& t, Vec3 end, float duration) {
    return Value<Vec3>(
        &t, [&t] { return t.localScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, end, duration);
}

Tween Scale(Transform& t, float uniform, float duration) {
    // The value fills all three components, so a scale of (1, 2, 1) sent to 3 heads for (3, 3, 3)
    // and loses its proportions.
    return Scale(t, Vec3(uniform), duration);
}

Tween Scale(Transform& t, Axis axis, float end, float duration) {
    const int i = Index(axis);
    return Value<float>(
        &t, [&t, i] { return t.localScale()[i]; },
        [&t, i](float v) {
            Vec3 s = t.localScale();
            s[i] = v;
            t.SetLocalScale(s);
        },
        end, duration);
}

Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    // A punch that starts while another is still swinging takes the displaced scale as its start,
    // and comes back to that.
    return System().Start(&t, duration,
                          PunchTrack{.get = [&t] { return t.localScale(); },
                                     .set = [&t](Vec3 s) { t.SetLocalScale(s); },
                                     .punch = punch,
                                     .vibrato = vibrato,
                                     .elasticity = elasticity});
}

Tween MovePath(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options) {
    // The waypoints are moved into the track, so the caller's vector need not outlive the call.
    // The track gets the Transform itself as well, since it may turn the object besides moving it.
    return System().Start(&t, duration,
                          PathTrack{.transform = &t,
                                    .waypoints = std::move(waypoints),
                                    .resolution = options.resolution,
                                    .lookAt = options.lookAt});
}

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    // With no object to watch, the tween keeps calling the accessors until it ends or is killed,
    // so what they capture must live that long unless SetTarget names it.
    return Value<float>(nullptr, std::move(get), std::move(set), end, duration);
}

Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return Value<Vec2>(nullptr, std::move(get), std::move(set), end, duration);
}

Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return Value<Vec3>(nullptr, std::move(get), std::move(set), end, duration);
}

Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return Value<Color>(nullptr, std::move(get), std::move(set), end, duration);
}

Tween To(const Object& owner, std::function<float()> get, std::function<void(float)> set, float end,
         float duration) {
    return Value<float>(&owner, std::move(get), std::move(set), end, duration);
}

Tween To(const Object& owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
         float duration) {
    return Value<Vec2>(&owner, std::move(get), std::move(set), end, duration);
}

Tween To(const Object& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float duration) {
    return Value<Vec3>(&owner, std::move(get), std::move(set), end, duration);
}

Tween To(const Object& owner, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float duration) {
    return Value<Color>(&owner, std::move(get), std::move(set), end, duration);
}

int Kill(const Object& target, bool complete) {
    // Matches the target, not the object written to: a tween given another target through
    // SetTarget is no longer found under its Transform.
    return System().Kill(target, complete);
}

} // namespace platform::tween
