/*
 * Computes bounds, sphere contacts and a box-box overlap answer from the shapes passed in, keeping
 * no state between calls. The Touch functions write `out` only when they return true, and report a
 * near miss within `reach` with a negative depth. Both box tests work in a box's own frame and
 * need its axes to be orthonormal.
 */
#include "platform/physics/Shapes.h"

#include <cmath>

namespace platform::physics {

Aabb BoundsOf(const Sphere& s) {
    const Vec3 r(s.radius);
    return {s.center - r, s.center + r};
}

Aabb BoundsOf(const Box& b) {
    Vec3 extent(0);
    // Adding absolute shares covers every corner: a cube of half extent 1 turned 45° about y
    // reaches 0.707 + 0.707 = 1.414 along x.
    for (int axis = 0; axis < 3; ++axis)
        extent += glm::abs(b.axes[axis]) * b.half[axis];
    return {b.center - extent, b.center + extent};
}

bool Touch(const Sphere& a, const Sphere& b, float reach, ContactGeometry& out) {
    const Vec3 d = a.center - b.center;
    const float dist2 = glm::dot(d, d);
    const float sum = a.radius + b.radius;
    const float limit = sum + reach;
    // Radii 1 and 0.5, centres 2 apart and reach 0.6 pass (4 against 4.41) and give depth -0.5.
    if (dist2 > limit * limit) return false;
    const float dist = std::sqrt(dist2);
    // Concentric spheres have no direction of their own; part them upwards.
    out.normal = dist > 1e-6f ? d / dist : Vec3(0, 1, 0);
    out.depth = sum - dist;
    out.point = b.center + out.normal * b.radius;
    return true;
}

bool Touch(const Sphere& a, const Box& b, float reach, ContactGeometry& out) {
    // For orthonormal axes the transpose is the inverse rotation.
    const Vec3 local = glm::transpose(b.axes) * (a.center - b.center);
    const Vec3 closest = glm::clamp(local, -b.half, b.half);
    const Vec3 outside = local - closest;
    const float dist2 = glm::dot(outside, outside);
    // Zero means clamping changed nothing: the centre is inside or on the surface, and there is no
    // direction to normalise.
    if (dist2 > 0) {
        const float limit = a.radius + reach;
        if (dist2 > limit * limit) return false;
        const float dist = std::sqrt(dist2);
        out.normal = b.axes * (outside / dist);
        out.depth = a.radius - dist;
        out.point = b.center + b.axes * closest;
        return true;
    }
    // The centre is inside: leave through the nearest face.
    int axis = 0;
    // With half (1, 2, 3) and local (0.8, 0, 0) the insets are 0.2, 2 and 3, so x wins and the
    // depth is the radius plus 0.2.
    float inset = b.half[0] - std::abs(local[0]);
    for (int i = 1; i < 3; ++i) {
        const float d = b.half[i] - std::abs(local[i]);
        if (d < inset) {
            inset = d;
            axis = i;
        }
    }
    out.normal = b.axes[axis] * (local[axis] < 0 ? -1.0f : 1.0f);
    out.depth = a.radius + inset;
    out.point = a.center + out.normal * inset;
    return true;
}

bool Overlap(const Box& a, const Box& b) {
    // Separating axis test in a's frame: its three axes, b's three and the nine cross products.
    constexpr float kParallel = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            // Near-parallel edges have a cross product close to zero; the added term keeps
            // rounding from passing for a gap there.
            absR[i][j] = std::abs(r[i][j]) + kParallel;
        }
    const Vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const Vec3& ea = a.half;
    const Vec3& eb = b.half;
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The cross products are not normalised: both sides of the comparison scale alike, so
            // no division is needed.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(tij) > ra + rb) return false;
        }
    }
    return true;
}

} // namespace platform::physics
