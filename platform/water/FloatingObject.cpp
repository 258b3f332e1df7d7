/*
 * Sets an object's pose on the waves afresh every frame from its start pose, the surface and the
 * game time, so no error builds up; the one thing carried over is the anchor, which the repeat
 * moves along z.
 */
#include "platform/water/FloatingObject.h"

#include "platform/core/PortableMath.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/water/WaterSurface.h"

#include <cmath>

namespace platform::water {

void FloatingObject::Start() {
    const Vec3 p = transform().position();
    anchor_ = {p.x, p.z};
    rest_ = transform().rotation();
}

void FloatingObject::Update() {
    const WaterSurface& surface = *water;
    if (repeat > 0) {
        const float last = surface.transform().position().z - surface.ahead - repeat * 0.25f;
        // With repeat 40, ahead 30 and the surface at z 100, last is 60; an anchor at 15 is 45
        // behind, so ceil(45 / 40) = 2 repeats put it at 95.
        if (anchor_.y < last) anchor_.y += repeat * std::ceil((last - anchor_.y) / repeat);
    }
    const double t = Time::timeAsDouble();
    const double round = driftPeriod > 0 ? math::Fmod(t / driftPeriod, 1.0) * kTwoPi : 0.0;
    const float angle = float(round) + driftPhase * kDegToRad;
    const Vec2 at = anchor_ + driftRadius * Vec2(math::Cos(angle), math::Sin(angle));
    const float height = surface.level() + bob * surface.HeightAt(at, t) - draft;
    transform().SetPosition({at.x, height, at.y});

    // Lean so that its up axis follows the surface normal (−dh/dx, 1, −dh/dz), scaled by `lean`.
    const Vec2 slope = lean * surface.SlopeAt(at, t);
    const Vec3 normal = glm::normalize(Vec3(-slope.x, 1, -slope.y));
    const Vec3 axis = glm::cross(vec3::up, normal); // the shortest turn of up onto the normal
    const Quat tilt = glm::normalize(Quat(1 + normal.y, axis.x, axis.y, axis.z));
    const float turned = float(math::Fmod(double(spin) * t, 360.0));
    // Read from the right: the rest rotation, then the spin about the upright axis, then the tilt,
    // so the spin does not turn the direction of the lean.
    transform().SetRotation(tilt * AngleAxis(turned, vec3::up) * rest_);
}

} // namespace platform::water
