#pragma once
// The 3D world drawn at fewer pixels than its viewport and stretched over it smoothly: a screen of many
// pixels shades fewer of them, and the UI drawn over it afterwards keeps the viewport's own pixels, so
// its text stays sharp. The offscreen target is made again only when its size or sampling changes.
#include "platform/render/GlObjects.h"

namespace platform::render {

struct Viewport;

class ScaledWorld {
public:
    ScaledWorld();

    // Binds a cleared target of `width` × `height` with `samples` per pixel (0: one) and sets its viewport.
    void Begin(int width, int height, int samples);
    // Stretches what was drawn since Begin over `viewport` of the framebuffer `target`, left bound.
    void Present(GLuint target, const Viewport& viewport);

private:
    void Make(int width, int height, int samples);

    GlProgram program_;
    GLint world_ = -1;
    GlVertexArray vao_;
    GlFramebuffer resolved_; // what is sampled: the texture and, unsampled, a depth buffer
    GlTexture texture_;
    GlRenderbuffer depth_;
    GlFramebuffer sampled_; // drawn into when multisampled
    GlRenderbuffer sampledColor_, sampledDepth_;
    int width_ = 0, height_ = 0, samples_ = -1;
};

} // namespace platform::render
