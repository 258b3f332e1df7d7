/*
 * Sums sine waves into a height and a slope for any point and time, and ties the surface to the
 * engine's water world: it is listed there while enabled, sets the ripple lifetime and turns
 * bodies entering its trigger into splashes. HeightAt and SlopeAt both use the phases cached by
 * WavePhase.
 */
#include "platform/water/WaterSurface.h"

#include "platform/core/PortableMath.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace platform::water {

namespace {
// A body that merely slides in makes a small splash, not none.
constexpr float kWeakestSplash = 0.25f;

// A direction too short to normalise becomes +x, which avoids dividing by zero.
Vec2 Direction(const Wave& wave) {
    const float n = glm::length(wave.direction);
    return n > 1e-6f ? wave.direction / n : Vec2(1, 0);
}

float WaveNumber(const Wave& wave) {
    return float(kTwoPi) / std::max(wave.length, 1e-3f);
}
} // namespace

Vec2 WaterSurface::minCorner() const {
    const Vec3 p = transform().position();
    return Vec2(p.x, p.z) - size * 0.5f;
}

Vec2 WaterSurface::maxCorner() const {
    const Vec3 p = transform().position();
    return Vec2(p.x, p.z) + size * 0.5f;
}

float WaterSurface::WavePhase(int wave, double time) const {
    const Wave& w = waves.at(wave);
    PhaseAt& known = phases_[std::size_t(wave)];
    // The initial NaN time equals nothing, so the first call computes. Length and speed belong to
    // the key because they may change within a frame.
    if (known.time == time && known.length == w.length && known.speed == w.speed) return known.phase;
    known = {time, w.length, w.speed, 0};
    // In double: a float wave number would already be a tenth of a turn out after a day.
    known.phase = float(math::Fmod(kTwoPi / std::max(double(w.length), 1e-3) * w.speed * time, kTwoPi));
    return known.phase;
}

float WaterSurface::HeightAt(Vec2 xz, double time) const {
    float height = 0;
    for (int i = 0; i < kWaves; ++i) {
        const Wave& w = waves[i];
        if (w.amplitude == 0) continue;
        // Subtracting the phase moves crests along the direction: with length 10 and speed 1, the
        // phase at 2.5 s is π/2, a shift of 2.5 m.
        height += w.amplitude * math::Sin(WaveNumber(w) * glm::dot(Direction(w), xz) - WavePhase(i, time));
    }
    return height;
}

Vec2 WaterSurface::SlopeAt(Vec2 xz, double time) const {
    Vec2 slope{0, 0};
    for (int i = 0; i < kWaves; ++i) {
        const Wave& w = waves[i];
        if (w.amplitude == 0) continue;
        const float k = WaveNumber(w);
        const Vec2 d = Direction(w);
        // The derivative of HeightAt's term, so a change to the wave formula there must be made
        // here too.
        slope += w.amplitude * k * math::Cos(k * glm::dot(d, xz) - WavePhase(i, time)) * d;
    }
    return slope;
}

void WaterSurface::Awake() {
    Engine::Current().System<WaterWorld>().ripples.SetLifetime(rippleLifetime);
}

void WaterSurface::OnEnable() {
    Engine::Current().System<WaterWorld>().Add(*this);
}

void WaterSurface::OnDisable() {
    if (auto* world = Engine::Current().TrySystem<WaterWorld>()) world->Remove(*this);
}

void WaterSurface::Update() {
    const Transform* target = follow.get();
    if (!target) return;
    const Vec3 p = target->position();
    // Keeps its own y, so the rest level does not follow the target up or down.
    transform().SetPosition({p.x, level(), p.z + ahead});
}

void WaterSurface::OnTriggerEnter(Collider& other) {
    const Rigidbody* body = other.attachedRigidbody();
    if (!body || body->isKinematic) return;
    // With splashSpeed 12, a vertical speed of 6 gives 0.5, while 2 gives about 0.17 and is raised
    // to 0.25.
    const float strength = std::max(kWeakestSplash, Clamp01(std::abs(body->velocity.y) / splashSpeed));
    Splash(other.transform().position(), strength);
}

} // namespace platform::water
