#include "platform/water/SplashDroplets.h"
#include "platform/core/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform::water {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kTopSpeed = 4.9f; // upwards, of the fastest droplet of a full splash: about 1.2 m high
constexpr float kSpread = 1.6f;   // outwards, metres per second at full strength
constexpr float kGoldenTurn = 2.39996323f;

std::uint32_t Bits(float v) {
    std::uint32_t bits; // memcpy, not std::bit_cast, which the browser build's library lacks
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// A number in 0 … 1 from a ripple and a droplet, the same every time it is asked.
float Scatter(const Ripple& r, int index, std::uint32_t salt) {
    std::uint32_t h = Bits(float(r.startTime)) * 0x9E3779B1u;
    h ^= Bits(r.centre.x) + 0x85EBCA77u + (h << 6) + (h >> 2);
    h ^= Bits(r.centre.y) + 0xC2B2AE3Du + (h << 6) + (h >> 2);
    h ^= std::uint32_t(index) * 0x27D4EB2Fu + salt;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return float(h & 0xFFFFFFu) / float(0xFFFFFF);
}

float UpSpeed(const Ripple& r, int index) {
    return kTopSpeed * std::sqrt(r.strength) * (0.55f + 0.45f * Scatter(r, index, 1));
}
} // namespace

Droplet SplashDroplet(const Ripple& r, float level, int index, float age) {
    const float up = UpSpeed(r, index);
    const float out = kSpread * r.strength * (0.4f + 0.6f * Scatter(r, index, 2));
    const float turn = float(index) * kGoldenTurn + 6.2831853f * Scatter(r, 0, 3);
    const float t = std::max(age, 0.0f);
    const float height = up * t - 0.5f * kGravity * t * t;
    const Vec2 along = r.centre + out * t * Vec2(math::Cos(turn), math::Sin(turn));
    const bool flying = t < 2 * up / kGravity;
    const float size = 0.08f + 0.1f * r.strength * Scatter(r, index, 4);
    return {{along.x, level + std::max(height, 0.0f), along.y}, size, flying};
}

float SplashSeconds(const Ripple& r) {
    float longest = 0;
    for (int i = 0; i < kDroplets; ++i)
        longest = std::max(longest, 2 * UpSpeed(r, i) / kGravity);
    return longest;
}

} // namespace platform::water
