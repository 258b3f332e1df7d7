#pragma once
// Draws the water of a gathered frame: a grid over the water's rectangle, moved by its waves in the
// vertex stage; per pixel, the ripple rings (finer than the grid) tilt the light and whiten their
// crests, and the colour goes from shallow against what stands in the water to deep away from it with a
// soft line of foam. Everything per frame comes from the packed water block.
//
// How far a pixel is from the nearest shore is read from a small field drawn first each frame, each
// shore's box taking the least distance over the texels near it, so a water pixel reads one texture
// value in place of testing every shore; only live ripples are worked out.
#include "platform/render/DrawList.h"
#include "platform/render/GlObjects.h"

namespace platform::render {

class WaterPass {
public:
    // Cells of the grid across and along: fine enough for the shortest waves near the camera.
    static constexpr int kGridAcross = 96, kGridAlong = 160;
    // Texels of the shore field on a side; it spans the shores in view and what reaches past them.
    static constexpr int kFieldSize = 1024;

    WaterPass();

    // Draws the shore field of `frame.water` into its own target (call before the frame's target is
    // drawn; the bound framebuffer and viewport are left as they were). Returns the draw calls made.
    int Prepare(const DrawList& frame);
    // Draws `frame.water` if the frame has water; returns the draw calls made.
    int Draw(const DrawList& frame, const Look& look);

private:
    struct FieldVertex {
        Vec2 ndc;   // in the field's target
        Vec2 point; // world x, z
        Vec4 box;   // the shore's centre and half size
    };

    struct WaterProgram {
        GlProgram program;
        GLint viewProjection = -1, rect = -1, level = -1, waves = -1, phases = -1, ripples = -1,
              rippleCount = -1, rippleShape = -1, shallow = -1, deep = -1, foam = -1, fieldAt = -1,
              fieldTexture = -1, toLight = -1, lightColor = -1, ambient = -1, eye = -1;
    };

    std::array<WaterProgram, 2> programs_; // calm, and with ripple rings
    GlProgram fieldProgram_;
    GlVertexArray vao_, fieldVao_;
    GlBuffer vertices_, indices_, fieldVertices_;
    GlTexture field_;
    GlFramebuffer fieldTarget_;
    GLsizei indexCount_ = 0;
    GLint fieldShape_ = -1;
    Vec4 fieldRect_{0, 0, 1, 1}; // world x, z of the field's corner, and 1 / its world size
    std::array<FieldVertex, 6 * water::WaterBlock::kShores> fieldQuads_{};
    std::array<std::uint32_t, 2 * water::RippleSlots::kCapacity> liveRipples_{};
};

} // namespace platform::render
