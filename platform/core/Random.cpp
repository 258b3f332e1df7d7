/*
 * Spreads a 64-bit seed over four words of state and draws from them. The static Random calls go
 * to the current engine's generator, so they share one stream and each extra draw shifts those
 * that follow.
 */
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

namespace platform {

namespace {
// Advances `x` itself, so four calls in a row give Seed four different words.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    for (auto& s : state_)
        s = SplitMix(seed);
}

// xoshiro256**
std::uint64_t RandomGenerator::Next() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int RandomGenerator::Range(int min, int maxExclusive) {
    // An empty range returns without drawing, so the stream stays where it was.
    if (maxExclusive <= min) return min;
    // Widened first, as the difference can exceed an int: from −2^31 to 2^31 − 1 it is 2^32 − 1.
    const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - min);
    return int(min + std::int64_t(Next() % span));
}

float RandomGenerator::Range(float min, float max) {
    return float(min + (max - min) * NextDouble());
}

void Random::InitState(std::uint64_t seed) {
    Engine::Current().random().Seed(seed);
}
int Random::Range(int min, int maxExclusive) {
    return Engine::Current().random().Range(min, maxExclusive);
}
float Random::Range(float min, float max) {
    return Engine::Current().random().Range(min, max);
}
float Random::value() {
    return float(Engine::Current().random().NextDouble());
}

} // namespace platform
