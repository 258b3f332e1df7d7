/*
 * Keeps the offscreen targets for a reduced-size world pass and the program that copies the result
 * out. A frame calls Begin, draws, then calls Present. With samples, the drawing lands in
 * multisampled renderbuffers and is resolved into a texture; without, it lands in that texture
 * directly, and either way the texture is what gets stretched. The stored width, height and sample
 * count describe the current targets and steer both calls, so Present relies on an earlier Begin.
 */
#include "platform/render/ScaledWorld.h"

#include "platform/render/Renderer.h"
#include "platform/render/Shaders.h"

#include <stdexcept>
#include <string>

namespace platform::render {

namespace {

// One triangle over the whole viewport, sampling the world's picture.
const char* const kStretchVertex = R"(out vec2 vUv;
void main() {
    vUv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
})";
const char* const kStretchFragment = R"(uniform sampler2D uWorld;
in vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uWorld, vUv).rgb, 1.0);
})";

void RequireComplete(bool complete, int width, int height) {
    if (!complete)
        throw std::runtime_error("renderer: cannot make a target of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " to draw the world at a lower scale");
}

} // namespace

// Needs a current GL context; the targets themselves wait for the first Begin, which knows their
// size.
ScaledWorld::ScaledWorld()
    : program_(shaders::LinkProgram(kStretchVertex, kStretchFragment)),
      world_(glGetUniformLocation(program_.id(), "uWorld")), vao_(GlVertexArray::Make()) {}

void ScaledWorld::Make(int width, int height, int samples) {
    width_ = width, height_ = height, samples_ = samples;
    texture_ = MakeSmoothTexture(GL_RGBA8, width, height, GL_RGBA, nullptr);
    resolved_ = GlFramebuffer::Make();
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.id(), 0);
    // Drops the depth buffer of an earlier unsampled target; with samples, depth belongs to
    // sampled_ instead.
    depth_ = GlRenderbuffer();
    if (samples == 0) {
        depth_ = GlRenderbuffer::Make();
        glBindRenderbuffer(GL_RENDERBUFFER, depth_.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
    }
    RequireComplete(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE, width, height);
    sampled_ = GlFramebuffer();
    sampledColor_ = GlRenderbuffer();
    sampledDepth_ = GlRenderbuffer();
    if (samples == 0) return;
    // Drawn with as many samples as the screen's own framebuffer, so its edges are as smooth, and resolved
    // into the texture before it is stretched.
    sampled_ = GlFramebuffer::Make();
    glBindFramebuffer(GL_FRAMEBUFFER, sampled_.id());
    sampledColor_ = GlRenderbuffer::Make();
    glBindRenderbuffer(GL_RENDERBUFFER, sampledColor_.id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampledColor_.id());
    sampledDepth_ = GlRenderbuffer::Make();
    glBindRenderbuffer(GL_RENDERBUFFER, sampledDepth_.id());
    // Colour and depth must have the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sampledDepth_.id());
    RequireComplete(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE, width, height);
}

void ScaledWorld::Begin(int width, int height, int samples) {
    // samples_ starts at -1, so a first call with 0 samples still builds the targets.
    if (width != width_ || height != height_ || samples != samples_) Make(width, height, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? sampled_.id() : resolved_.id());
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    // glClear obeys the depth mask: were writes left off by an earlier pass, the old depth would
    // survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ScaledWorld::Present(GLuint target, const Viewport& viewport) {
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sampled_.id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.id());
        // OpenGL ES resolves samples only between identical rectangles, so the scaling is left to
        // the draw below. Depth is not copied because only colour is sampled.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // The copy must overwrite whatever the target holds, whatever its depth; both states stay off
    // on return.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(program_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_.id());
    glUniform1i(world_, 0);
    glBindVertexArray(vao_.id());
    // No vertex buffer is needed: gl_VertexID 0, 1, 2 gives vUv (0,0), (2,0), (0,2), hence corners
    // (-1,-1), (3,-1), (-1,3). Clipping leaves vUv running 0 to 1 across the viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace platform::render
