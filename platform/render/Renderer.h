#pragma once
// Draws a gathered frame with OpenGL ES 3.0: instanced meshes, the water, the sky where nothing opaque
// covers it, blob shadows, glass, labels and particles, then the camera-mode UI and the overlay UI above
// it. Needs a current GL context for its whole life; every GL object it makes is freed with it, and a new
// one can be made on a new context. GPU buffers are made once and reused; a program is linked the first
// time a frame needs its variant (a surface pattern, a box's edges, glass).
#include "platform/render/DrawGroups.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlObjects.h"
#include "platform/render/ScaledWorld.h"
#include "platform/render/WaterPass.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace platform::render {

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0; // framebuffer pixels
};

class Renderer {
public:
    Renderer(const Look& look, const GlyphAtlas& atlas);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears `framebuffer` (its whole size black) and draws the frame into `viewport`: the world at
    // `worldScale` of the viewport's pixels each way (at most 1) stretched over it, the UI at all of them.
    void Draw(const DrawList& frame, Viewport framebuffer, Viewport viewport, float worldScale = 1);
    int drawCalls() const { return drawCalls_; }

private:
    struct MeshBuffers {
        GlVertexArray vao;
        GlBuffer vertices, indices;
        GLsizei indexCount = 0;
    };
    // The surfaces a pattern is drawn on: lit, lit with a box's dark edges, and see-through glass.
    enum class Surface { Lit, Edged, SeeThrough, Count };
    struct MeshProgram {
        GlProgram program;
        GLint viewProjection = -1, color = -1, accent = -1, specular = -1, toLight = -1, lightColor = -1,
              ambient = -1, eye = -1;
        std::uint64_t frame = 0; // the frame whose camera and light it was last given
    };
    struct SkyProgram {
        GlProgram program;
        GLint inverse = -1, top = -1, horizon = -1, tint = -1, turn = -1, toSun = -1;
    };
    struct QuadProgram {
        GlProgram program;
        GLint transform = -1, outline = -1, atlas = -1;
    };
    // A stretch of a list's quads that one program draws.
    struct QuadRun {
        const QuadVertex* first = nullptr;
        std::size_t count = 0; // vertices
        int program = 0;
        ScreenBox box;
    };

    MeshProgram& MeshProgramFor(Pattern pattern, Surface surface);
    // Uses `p`, giving it this frame's camera and light if it has not had them yet.
    void UseMeshProgram(MeshProgram& p, const DrawList& frame);
    QuadProgram& QuadProgramFor(int index);
    void DrawSky(const DrawList& frame);
    // `count` instances of a batch from `first` in the instance buffer.
    void DrawInstances(const DrawList& frame, const Batch& b, std::size_t first, std::size_t count);
    void DrawBatches(const DrawList& frame, const std::vector<Batch*>& batches);
    // Groups the glass and its labels and stages the panes' instances in the order they are drawn.
    void PlanSeeThrough(const DrawList& frame);
    // The glass farthest first, each piece's own labels after it.
    void DrawSeeThrough(const DrawList& frame);
    void DrawShadows(const DrawList& frame);
    // The lists one after the other, as one pass.
    void DrawQuads(std::initializer_list<std::span<const QuadVertex>> lists, const glm::mat4& transform);
    void BindInstances(const MeshBuffers& mesh, std::size_t first);
    void UploadInstances(const std::vector<glm::mat4>& matrices);

    const Look& look_;
    std::array<MeshBuffers, std::size_t(MeshKind::Count)> meshes_{};
    std::array<MeshProgram, std::size_t(kPatternCount) * std::size_t(Surface::Count)> meshPrograms_{};
    // Shapes, glyphs, then a ball picture's program per pattern.
    std::array<QuadProgram, 2 + std::size_t(kPatternCount)> quadPrograms_{};
    std::array<SkyProgram, 2> skyPrograms_; // with clouds and the sun, and the clear sky's gradient alone
    GlProgram shadowProgram_;
    GLint shadowViewProjection_ = -1, shadowColor_ = -1;
    GlVertexArray skyVao_, quadVao_;
    GlBuffer skyPoints_, skyIndices_, quadBuffer_, instanceBuffer_;
    GlTexture atlasTexture_;
    std::size_t instanceCapacity_ = 0, quadCapacity_ = 0, instancesUsed_ = 0;
    std::vector<glm::mat4> staging_;
    std::size_t seeThroughFirst_ = 0;            // where the panes' instances start
    std::vector<std::uint32_t> seeThroughDraws_; // the piece of each draw of the glass pass, in its order
    DrawGroups seeThroughGroups_, quadGroups_;
    std::vector<QuadRun> runs_, stretches_;
    std::vector<QuadVertex> quadStaging_, labelStaging_;
    WaterPass water_;
    ScaledWorld scaledWorld_;
    std::uint64_t frameNumber_ = 0;
    int drawCalls_ = 0;
};

} // namespace platform::render
