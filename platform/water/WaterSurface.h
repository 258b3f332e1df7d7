#pragma once
// A stylised water surface around and below the scene: a rest level (the object's y) over a rectangle,
// a sum of up to three travelling waves that the vertex stage draws and floating objects ride, a colour
// that goes from shallow against what stands in the water to deep away from it, and ripples.
//
// Ripples live in the engine's water world, not in the surface, so a splash made just before a scene
// reload (a ball going off the track fails the run at once) still spreads on the next scene's water.
// A trigger collider on the surface's object makes a splash where a falling body enters it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/water/WaterWorld.h"

#include <array>
#include <limits>

namespace platform::water {

struct Wave {
    Vec2 direction{1, 0}; // of travel, in world x, z (normalised when used)
    float amplitude = 0;  // metres; 0 is no wave
    float length = 10;    // metres from crest to crest
    float speed = 1;      // metres per second
};

class WaterSurface final : public Behaviour<WaterSurface> {
public:
    static constexpr int kWaves = 3;

    Vec2 size{200, 400}; // metres in x and z, centred on the object
    // When set, the surface keeps its middle under this target's x, z plus `ahead` metres along z, so
    // the water reaches as far as the camera looks however far the ball has rolled.
    Ref<Transform> follow;
    float ahead = 0;
    std::array<Wave, kWaves> waves{};
    Color shallowColor{0.35f, 0.85f, 0.9f, 1};
    Color deepColor{0.05f, 0.3f, 0.55f, 1};
    Color foamColor{1, 1, 1, 1};
    float shoreWidth = 0.8f;  // metres of foam fading out from what stands in the water
    float deepDistance = 15;  // metres from it at which the colour is all deep
    float rippleSpeed = 2.5f; // metres per second that a ring spreads
    float rippleLength = 0.9f;
    float rippleHeight = 0.2f; // of a full-strength ripple, metres
    float rippleLifetime = 3;  // seconds from a splash until its rings have faded
    float splashSpeed = 12;    // falling speed of a full-strength splash, metres per second

    float level() const { return transform().position().y; }
    // The corner of least x and z and the one of most, in world x, z.
    Vec2 minCorner() const;
    Vec2 maxCorner() const;

    // Height of the waves above the rest level at world (x, z) and game time `time`, and its slope
    // (d height / dx, d height / dz): what the vertex stage computes, for what floats on it.
    float HeightAt(Vec2 xz, double time) const;
    Vec2 SlopeAt(Vec2 xz, double time) const;
    // Phase of wave i at `time`, wrapped to 0 … 2π so that the shader keeps its precision in long runs.
    float WavePhase(int wave, double time) const;

    // Sets the lifetime of the engine's ripples.
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    // Each floating object asks for the waves at the frame's time: their phases are worked out once a
    // time (the double remainder is the slow part), for waves as they are then.
    struct PhaseAt {
        double time = std::numeric_limits<double>::quiet_NaN();
        float length = 0, speed = 0, phase = 0;
    };
    mutable std::array<PhaseAt, kWaves> phases_{};
};

} // namespace platform::water
