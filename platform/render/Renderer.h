#pragma once
// Draws a gathered frame with OpenGL ES 3.0: the sky, instanced meshes, blob shadows, glass, labels and
// particles, then the camera-mode UI and the overlay UI above it. Needs a current GL context for its whole
// life; GPU buffers are made once and reused.
#include "platform/render/DrawList.h"
#include "platform/render/Gl.h"
#include "platform/render/ScaledWorld.h"
#include "platform/render/WaterPass.h"

#include <array>

namespace platform::render {

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0; // framebuffer pixels
};

class Renderer {
public:
    Renderer(const Look& look, const GlyphAtlas& atlas);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears `framebuffer` (its whole size black) and draws the frame into `viewport`: the world at
    // `worldScale` of the viewport's pixels each way (at most 1) stretched over it, the UI at all of them.
    void Draw(const DrawList& frame, Viewport framebuffer, Viewport viewport, float worldScale = 1);
    int drawCalls() const { return drawCalls_; }

private:
    struct MeshBuffers {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct MeshProgram {
        GLuint id = 0;
        GLint viewProjection, color, accent, pattern, shine, edges, lightDirection, lightColor, ambient, eye,
            shadow;
    };

    void DrawSky(const DrawList& frame);
    void DrawBatches(const DrawList& frame, const std::vector<Batch*>& batches);
    void DrawShadows(const DrawList& frame);
    void DrawQuads(const std::vector<QuadVertex>& quads, const glm::mat4& transform);
    void UseMeshProgram(const DrawList& frame);
    void BindInstances(const MeshBuffers& mesh, std::size_t first);
    std::size_t UploadInstances(const std::vector<glm::mat4>& matrices);

    const Look& look_;
    std::array<MeshBuffers, std::size_t(MeshKind::Count)> meshes_{};
    MeshProgram mesh_{};
    GLuint skyProgram_ = 0, quadProgram_ = 0;
    GLint skyInverse_ = -1, skyTop_ = -1, skyHorizon_ = -1, skyTint_ = -1, skyRotation_ = -1, skySun_ = -1;
    GLint quadTransform_ = -1, quadOutline_ = -1, quadAtlas_ = -1;
    GLuint emptyVao_ = 0, quadVao_ = 0, quadBuffer_ = 0, instanceBuffer_ = 0, atlasTexture_ = 0;
    std::size_t instanceCapacity_ = 0, quadCapacity_ = 0, instancesUsed_ = 0;
    std::vector<glm::mat4> staging_;
    WaterPass water_;
    ScaledWorld scaledWorld_;
    int drawCalls_ = 0;
};

} // namespace platform::render
