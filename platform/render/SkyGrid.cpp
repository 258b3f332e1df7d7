#include "platform/render/SkyGrid.h"

#include <glm/matrix.hpp>

#include <cmath>

namespace platform::render {

namespace {

// Whether the way from the eye through `ndc` meets the water within its rectangle and between the near
// and far planes at both the highest and the lowest its waves reach: the surface lies between, so the
// way crosses it there and the water hides the sky. The pixels that see the water so make a convex part
// of the screen, so a cell whose corners all do is hidden all over.
bool SeesWater(const DrawList& frame, const glm::mat4& viewProjection, Vec3 way, float reach) {
    const WaterFrame& w = frame.water;
    const Vec3 eye = frame.cameraPosition;
    for (const float height : {w.level + reach, w.level - reach}) {
        if (eye.y <= w.level + reach || way.y >= 0) return false;
        const Vec3 at = eye + way * ((height - eye.y) / way.y);
        if (at.x < w.min.x || at.x > w.min.x + w.size.x || at.z < w.min.y || at.z > w.min.y + w.size.y)
            return false;
        const glm::vec4 clip = viewProjection * glm::vec4(at, 1);
        if (clip.w <= 0 || std::abs(clip.z) >= clip.w) return false;
    }
    return true;
}

} // namespace

Vec3 SkyCornerWay(const glm::mat4& inverseViewProjection, int i, int j) {
    const Vec2 ndc(2.0f * float(i) / kSkyAcross - 1, 2.0f * float(j) / kSkyAlong - 1);
    const glm::vec4 far = inverseViewProjection * glm::vec4(ndc, 1, 1),
                    near = inverseViewProjection * glm::vec4(ndc, -1, 1);
    return Vec3(far) / far.w - Vec3(near) / near.w;
}

SkyRows VisibleSkyRows(const DrawList& frame, const glm::mat4& inverseViewProjection) {
    const WaterFrame& w = frame.water;
    if (!w.present) return {};
    float reach = 0; // the highest the waves lift the water, and the lowest they drop it
    for (const Vec4& wave : w.waves)
        reach += std::abs(wave.z);
    const glm::mat4 viewProjection = frame.projection * frame.view;
    bool hidden[kSkyAlong + 1] = {}; // of each line of corners
    for (int j = 0; j <= kSkyAlong; ++j) {
        hidden[j] = true;
        for (int i = 0; i <= kSkyAcross && hidden[j]; ++i)
            hidden[j] = SeesWater(frame, viewProjection, SkyCornerWay(inverseViewProjection, i, j), reach);
    }
    int first = 0, last = kSkyAlong - 1; // rows, each between two lines of corners
    while (first <= last && hidden[first] && hidden[first + 1])
        ++first;
    while (last >= first && hidden[last] && hidden[last + 1])
        --last;
    return {first, last - first + 1};
}

} // namespace platform::render
