#pragma once
// The least GL work a frame of the draw list asks for, as the yardstick of the renderer's cost: the same
// draws, instances and triangles at the same size in the same order and with the same depth and blend
// states, each shaded with one flat colour by the shortest GLSL ES 3.00 programs there are.
#include "platform/render/DrawList.h"
#include "platform/render/Gl.h"
#include "platform/render/GlObjects.h"
#include "platform/render/Renderer.h"

#include <array>

namespace bench {

class MinimalRenderer {
public:
    // Needs a current GL context for its whole life.
    MinimalRenderer();
    ~MinimalRenderer();
    MinimalRenderer(const MinimalRenderer&) = delete;
    MinimalRenderer& operator=(const MinimalRenderer&) = delete;

    void Draw(const platform::render::DrawList& frame, platform::render::Viewport viewport);
    int drawCalls() const { return drawCalls_; }
    long triangles() const { return triangles_; }

private:
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    void DrawBatches(const std::vector<platform::render::Batch*>& batches, std::size_t& first);
    void DrawInstances(const Mesh& mesh, std::size_t first, std::size_t count);
    void DrawWater(const platform::render::WaterFrame& water, const glm::mat4& viewProjection);
    void DrawQuads(const std::vector<platform::render::QuadVertex>& quads, const glm::mat4& transform);

    platform::render::GlProgram meshProgram_, skyProgram_, waterProgram_, quadProgram_;
    GLint meshViewProjection_ = -1, meshColor_ = -1, waterViewProjection_ = -1, waterRect_ = -1,
          waterLevel_ = -1, quadTransform_ = -1;
    std::array<Mesh, std::size_t(platform::render::MeshKind::Count)> meshes_{};
    Mesh sky_{}, water_{}, waterCell_{};
    GLuint instances_ = 0, waterCells_ = 0, quadVao_ = 0, quadBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<glm::mat4> staging_;
    int drawCalls_ = 0;
    long triangles_ = 0;
};

} // namespace bench
