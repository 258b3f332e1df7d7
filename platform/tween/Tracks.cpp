/*
 * Holds the longer track bodies: rotations are blended along the arc, while punches and paths turn
 * progress into an offset or a distance from the start. PathTrack::Begin must run before Apply, as
 * it builds the path from the current position.
 */
#include "platform/tween/Tracks.h"

#include "platform/core/PortableMath.h"
#include "platform/tween/Punch.h"

#include <algorithm>
#include <cmath>

namespace platform::tween {

Quat Interpolate(Quat a, Quat b, float p) {
    if (p == 1) return b;
    float cosine = glm::dot(a, b);
    if (cosine < 0) { // q and -q are the same rotation; take the one that is nearer
        b = -b;
        cosine = -cosine;
    }
    // For nearly equal rotations the sine below approaches zero, so a normalised straight blend
    // replaces the division.
    if (cosine > 0.9995f) return glm::normalize(a + (b - a) * p);
    const float angle = math::Acos(std::min(cosine, 1.0f));
    const float sine = math::Sin(angle);
    return glm::normalize((math::Sin((1 - p) * angle) / sine) * a + (math::Sin(p * angle) / sine) * b);
}

void PunchTrack::Apply(float p) {
    set(start + punch * PunchOffset(p, vibrato, elasticity));
}

void PathTrack::Begin() {
    path.Build(transform->position(), waypoints, resolution);
}

void PathTrack::Apply(float p) {
    const float distance = std::clamp(p, 0.0f, 1.0f) * path.length();
    const CatmullRomPath::Place place = path.At(distance, lookAt);
    transform->SetPosition(place.position);
    // Without a direction of travel the last rotation is kept.
    if (lookAt && place.direction != vec3::zero) transform->SetRotation(LookRotation(place.direction));
}

} // namespace platform::tween
