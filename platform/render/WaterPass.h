#pragma once
// Draws the water of a gathered frame: a grid over the water's rectangle, moved by its waves in the
// vertex stage; per pixel, the ripple rings (finer than the grid) tilt the light and whiten their
// crests, and the colour goes from shallow against what stands in the water to deep away from it with a
// soft line of foam. Everything per frame comes from the packed water block.
#include "platform/render/DrawList.h"
#include "platform/render/Gl.h"

namespace platform::render {

class WaterPass {
public:
    // Cells of the grid across and along: fine enough for the shortest waves near the camera.
    static constexpr int kGridAcross = 96, kGridAlong = 160;

    WaterPass();
    ~WaterPass();
    WaterPass(const WaterPass&) = delete;
    WaterPass& operator=(const WaterPass&) = delete;

    // Draws `frame.water` if the frame has water; returns the draw calls made.
    int Draw(const DrawList& frame, const Look& look);

private:
    GLuint program_ = 0, vao_ = 0, vertices_ = 0, indices_ = 0;
    GLsizei indexCount_ = 0;
    GLint viewProjection_, rect_, level_, waves_, phases_, ripples_, rippleShape_, shallow_, deep_, foam_,
        shores_, shoreCount_, shoreShape_, lightDirection_, lightColor_, ambient_, eye_;
};

} // namespace platform::render
