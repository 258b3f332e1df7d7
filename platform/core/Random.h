#pragma once
// Seeded randomness: every random draw in a run comes from one generator, so runs repeat exactly.
#include <cstdint>

namespace platform {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t Next();
    // Uniform in [0, 1).
    double NextDouble() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform in [min, max].
    float Range(float min, float max);

private:
    std::uint64_t state_[4];
};

// The engine's generator.
struct Random {
    static void InitState(std::uint64_t seed);
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float value();
};

} // namespace platform
