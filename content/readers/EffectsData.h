#pragma once
// The scene data of the water and camera effects (effects.json, format in content/README.md), read and
// checked before the run starts. Every part is optional: a scene whose data leaves a part out builds
// nothing of it, and without the file there are no effects at all.
#include "platform/core/JsonData.h"
#include "platform/core/Math.h"
#include "platform/water/WaterSurface.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content::effects {

struct FloatingData {
    std::string mesh;
    platform::Color color;
    float x, z;  // world x; z within one repeat of the water's scatter
    float scale; // uniform
    float draft, drift, period, spin;
};

struct SupportsData {
    float every; // metres between supports along the track
    float width; // of a square support
    platform::Color color;
};

struct WaterData {
    float level; // of the surface at rest, metres (the track's floor top is at 0)
    platform::Vec2 size;
    float ahead; // of the ball, the middle of the water
    std::vector<platform::water::Wave> waves;
    platform::Color shallow, deep, foam;
    float shoreWidth, deepDistance;
    float rippleLifetime, rippleSpeed, rippleLength, rippleHeight;
    float splashSpeed;
    float repeat; // metres of the floating scatter's pattern
    std::vector<FloatingData> floating;
    std::optional<SupportsData> supports;
};

struct OrbitData {
    float radius, height, degreesPerSecond, fieldOfView;
    int priority;
};

struct BumperData {
    float frequency, dampingRatio;
    platform::Vec3 merge, spike, glass, wall; // peaks in the camera's axes, metres
};

struct EffectsData {
    std::optional<WaterData> water;
    std::optional<OrbitData> orbit;
    std::optional<BumperData> bumper;
};

inline constexpr const char* kEffectsFile = "effects.json";
// Each is an object of the scene bobbing every frame: a scatter for the eye, never a crowd.
inline constexpr std::size_t kMaxFloating = 1000;

// Everything off when the content folder has no effects.json (a link that leads nowhere is refused).
EffectsData LoadEffectsData(const std::filesystem::path& contentDir);
EffectsData ReadEffects(const platform::JsonNode& root);

} // namespace content::effects
