#pragma once
// The engine's clocks, as components read them.
#include <cstdint>

namespace platform {

struct Time {
    static float deltaTime(); // scaled; the fixed step inside FixedUpdate and physics
    static float unscaledDeltaTime();
    static float time(); // scaled game time since start
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static std::int64_t frameCount();
};

} // namespace platform
