/*
 * Turns a list of points into a polyline that can be walked at even speed. Build has to run first:
 * it stores the control points, samples the curve between them and keeps the running length with
 * each sample. At then lets Locate find the two samples around a distance and blends between them.
 * For a direction it returns to the curve through Tangent, which works because samples are evenly
 * spaced in the curve parameter.
 */
#include "platform/tween/CatmullRomPath.h"

#include <algorithm>

namespace platform::tween {

namespace {

Vec3 CurvePoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

// The derivative of CurvePoint by u, not normalised. It is (p2 - p0) / 2 at u = 0 and (p3 - p1) /
// 2 at u = 1, so neighbouring segments meet without a kink.
Vec3 CurveTangent(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * u * u);
}

} // namespace

// Needs at least one point. For the points 0 and 3, index -1 gives -3 and index 2 gives 6; a
// single point mirrors onto itself.
Vec3 CatmullRomPath::Control(std::ptrdiff_t i) const {
    const auto n = std::ptrdiff_t(points_.size());
    if (i < 0) return 2.0f * points_[0] - points_[std::min<std::ptrdiff_t>(1, n - 1)];
    if (i >= n) return 2.0f * points_[n - 1] - points_[std::max<std::ptrdiff_t>(n - 2, 0)];
    return points_[i];
}

void CatmullRomPath::Build(Vec3 start, std::span<const Vec3> waypoints, int resolution) {
    points_.clear();
    points_.push_back(start);
    points_.insert(points_.end(), waypoints.begin(), waypoints.end());
    resolution_ = std::max(1, resolution);
    samples_.clear();
    samples_.push_back({points_[0], 0});
    for (std::size_t s = 0; s + 1 < points_.size(); ++s) {
        const auto i = std::ptrdiff_t(s);
        const Vec3 p0 = Control(i - 1), p1 = Control(i), p2 = Control(i + 1), p3 = Control(i + 2);
        for (int j = 1; j <= resolution_; ++j) {
            // The last sample of a segment is its end point itself, so the path meets every point exactly.
            const Vec3 p = j == resolution_ ? p2 : CurvePoint(p0, p1, p2, p3, float(j) / resolution_);
            samples_.push_back({p, samples_.back().distance + Distance(samples_.back().position, p)});
        }
    }
}

CatmullRomPath::Where CatmullRomPath::Locate(float distance) const {
    if (samples_.size() < 2 || distance <= 0) return {0, 0};
    if (distance >= length()) return {samples_.size() - 2, 1};
    // Finds the first sample beyond the distance, so the one before it is at or before the
    // distance. With distances 0, 2, 2, 5, asking for 3.5 gives sample 2 and fraction 0.5. The
    // early returns above keep both neighbours in range.
    const auto after = std::upper_bound(samples_.begin(), samples_.end(), distance,
                                        [](float d, const Sample& s) { return d < s.distance; });
    const auto i = std::size_t(after - samples_.begin()) - 1;
    const float span = samples_[i + 1].distance - samples_[i].distance;
    return {i, span > 0 ? (distance - samples_[i].distance) / span : 0};
}

Vec3 CatmullRomPath::Tangent(std::size_t segment, float u) const {
    const auto i = std::ptrdiff_t(segment);
    return CurveTangent(Control(i - 1), Control(i), Control(i + 1), Control(i + 2), u);
}

CatmullRomPath::Place CatmullRomPath::At(float distance, bool withDirection) const {
    if (samples_.empty()) return {vec3::zero, vec3::zero};
    if (samples_.size() < 2) return {samples_[0].position, vec3::zero};
    const Where w = Locate(distance);
    const Vec3 from = samples_[w.sample].position, to = samples_[w.sample + 1].position;
    Place place{Lerp(from, to, w.fraction), vec3::zero};
    if (!withDirection) return place;
    // The curve parameter between two samples, so the facing turns smoothly instead of in steps.
    const float parameter = (float(w.sample) + w.fraction) / float(resolution_);
    // At the far end the parameter equals the number of segments. With 3 points and resolution 10
    // it is (19 + 1) / 10 = 2, which the cap turns into segment 1 at u = 1.
    const auto segment = std::min(std::size_t(parameter), points_.size() - 2);
    Vec3 direction = Tangent(segment, parameter - float(segment));
    // Where the tangent vanishes, the chord between the samples stands in; if that is zero too,
    // the direction stays zero.
    if (glm::dot(direction, direction) < 1e-12f) direction = to - from;
    const float squared = glm::dot(direction, direction);
    if (squared >= 1e-12f) place.direction = direction / std::sqrt(squared);
    return place;
}

} // namespace platform::tween
