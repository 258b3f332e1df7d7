#pragma once
// A Catmull-Rom curve through a list of points, sampled into a polyline that can be walked by arc length.
#include "platform/core/Math.h"

#include <span>
#include <vector>

namespace platform::tween {

class CatmullRomPath {
public:
    // The curve passes through `start` and then every waypoint in order (uniform Catmull-Rom; the missing
    // outer control points are the end points mirrored through their neighbours). Each segment is sampled
    // at `resolution` (at least 1) equal steps of the curve parameter; storage is reused between builds.
    void Build(Vec3 start, std::span<const Vec3> waypoints, int resolution);

    float length() const { return samples_.empty() ? 0 : samples_.back().distance; }
    struct Place {
        Vec3 position;  // on the sampled polyline
        Vec3 direction; // of travel: the curve's unit tangent, or zero where the curve does not move
    };
    // The place `distance` along the polyline (clamped to [0, length]); the direction only when asked for.
    Place At(float distance, bool withDirection) const;

private:
    struct Sample {
        Vec3 position;
        float distance; // along the polyline from the first sample
    };
    struct Where {
        std::size_t sample; // the sample at or before the distance
        float fraction;     // towards the next sample
    };
    Where Locate(float distance) const;
    Vec3 Control(std::ptrdiff_t i) const;
    Vec3 Tangent(std::size_t segment, float u) const;

    std::vector<Vec3> points_;
    std::vector<Sample> samples_;
    int resolution_ = 1;
};

} // namespace platform::tween
