#pragma once
// The sky's grid over the screen (cells across and along, as MakeGrid lays them out) and the rows of it
// that a frame draws: those that can show sky, the rows whose every corner looks at the water (which is
// drawn before the sky and hides it) left out from the bottom and the top.
#include "platform/render/DrawList.h"

namespace platform::render {

// Fine enough that what the grid's corners work out changes about linearly over a cell.
inline constexpr int kSkyAcross = 6, kSkyAlong = 16;
inline constexpr int kSkyRowIndices = 6 * kSkyAcross; // a row's triangles' indices

struct SkyRows {
    int first = 0, count = kSkyAlong;
};

// The way from the eye through the grid's corner (i, j) on the screen, from the near plane to the far.
Vec3 SkyCornerWay(const glm::mat4& inverseViewProjection, int i, int j);

SkyRows VisibleSkyRows(const DrawList& frame, const glm::mat4& inverseViewProjection);

} // namespace platform::render
