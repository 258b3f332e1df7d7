#pragma once
// Draws the water of a gathered frame: a grid over the water's rectangle, moved by its waves in the
// vertex stage; per pixel, light on each facet of the grid, with the sky's colour at grazing angles and
// a glint of the sun. Near what stands in the water the colour goes from shallow against it to deep away
// from it with a soft line of foam, and where a splash spreads its rings (finer than the grid) tilt the
// light and whiten their crests. Everything per frame comes from the packed water block.
//
// Shores and rings cost only the pixels they reach: the frame's cells that need them (WaterGrid.h) are
// drawn first, each as an instance with the shores that reach it, and then the whole grid as open water
// on a strict depth test, which leaves those cells' pixels as they are.
#include "platform/render/DrawList.h"
#include "platform/render/GlObjects.h"

namespace platform::render {

class WaterPass {
public:
    WaterPass();

    // Draws `frame.water` if the frame has water; returns the draw calls made.
    int Draw(const DrawList& frame, const Look& look);

private:
    enum Kind { kOpen, kShores, kRings, kKinds };

    struct WaterProgram {
        GlProgram program;
        GLint viewProjection = -1, rect = -1, step = -1, level = -1, waves = -1, phases = -1, ripples = -1,
              rippleCount = -1, rippleShape = -1, shoreShape = -1, shallow = -1, deep = -1, foam = -1,
              toLight = -1, lightColor = -1, ambient = -1, eye = -1;
    };

    void Use(Kind kind, const DrawList& frame, const Look& look, int liveRipples) const;
    void DrawCells(std::size_t first, std::size_t count) const;

    std::array<WaterProgram, kKinds> programs_;
    GlVertexArray gridVao_, cellVao_;
    GlBuffer gridCorners_, gridIndices_, cellCorners_, cellIndices_, cells_;
    GLsizei gridIndexCount_ = 0;
    std::array<std::uint32_t, 2 * water::RippleSlots::kCapacity> liveRipples_{};
};

} // namespace platform::render
