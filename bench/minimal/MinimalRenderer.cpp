/*
 * Replays a gathered draw list with flat-colour programs and counts the draw calls and triangles
 * it issues. The constructor links the programs and fills the fixed mesh, sky and water buffers.
 * Draw packs the frame's instance matrices into one shared buffer, then goes through the list:
 * opaque batches, water, sky, shadows, labels, transparent batches, UI. A running offset, `first`,
 * tells each instanced draw where its matrices begin, so the draws must follow the packing order.
 * The helpers depend on the depth and blend state Draw has set, and some of them change the
 * current program.
 */
#include "bench/minimal/MinimalRenderer.h"

#include "platform/render/Shaders.h"
#include "platform/render/SkyGrid.h"
#include "platform/render/WaterGrid.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstdint>

namespace bench {

using namespace platform;
using namespace platform::render;

namespace {

// A mat4 attribute takes four locations, so aModel fills 3 to 6; the constructor and DrawInstances
// set them up as 3 + column.
const char* const kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0)); }
)";
const char* const kFlatFragment = R"(uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";
// z equal to w puts every sky vertex at depth 1, the cleared value, so the sky shows only where
// nothing nearer was drawn and needs GL_LEQUAL to pass at all.
const char* const kSkyVertex = R"(layout(location = 0) in vec2 aGrid;
void main() { gl_Position = vec4(aGrid * 2.0 - 1.0, 1.0, 1.0); }
)";
// Serves both water draws: aCell is a cell's place in the grid for single cells, and a constant
// zero for the whole grid, where aCorner alone carries the point. With uRect = (10, 20, 2, 2), a
// sum of (4, 2) lands at x 18, z 24 either way.
const char* const kWaterVertex = R"(layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec2 aCell;
uniform mat4 uViewProjection;
uniform vec4 uRect; // min x, min z, a cell's size in x, z
uniform float uLevel;
invariant gl_Position;
void main() {
    vec2 p = uRect.xy + (aCell + aCorner) * uRect.zw;
    gl_Position = uViewProjection * vec4(p.x, uLevel, p.y, 1.0);
}
)";
const char* const kQuadVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";
const char* const kQuadFragment = R"(in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Leaves the vertex array and the vertex buffer bound, and callers count on that when they set
// attribute pointers right after. The vertex array must be bound before the index buffer, because
// it records that binding.
void Upload(GLuint vao, GLuint& vertices, GLuint& indices, const void* data, std::size_t bytes,
            const std::vector<std::uint16_t>& index) {
    glBindVertexArray(vao);
    glGenBuffers(1, &vertices);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
    glGenBuffers(1, &indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(index.size() * sizeof(std::uint16_t)), index.data(),
                 GL_STATIC_DRAW);
}

} // namespace

MinimalRenderer::MinimalRenderer() {
    meshProgram_ = shaders::LinkProgram(kMeshVertex, kFlatFragment);
    meshViewProjection_ = glGetUniformLocation(meshProgram_.id(), "uViewProjection");
    meshColor_ = glGetUniformLocation(meshProgram_.id(), "uColor");
    skyProgram_ = shaders::LinkProgram(kSkyVertex, kFlatFragment);
    waterProgram_ = shaders::LinkProgram(kWaterVertex, kFlatFragment);
    waterViewProjection_ = glGetUniformLocation(waterProgram_.id(), "uViewProjection");
    waterRect_ = glGetUniformLocation(waterProgram_.id(), "uRect");
    waterLevel_ = glGetUniformLocation(waterProgram_.id(), "uLevel");
    quadProgram_ = shaders::LinkProgram(kQuadVertex, kQuadFragment);
    quadTransform_ = glGetUniformLocation(quadProgram_.id(), "uTransform");

    glGenBuffers(1, &instances_);
    // The index is the MeshKind, so DrawBatches can look a mesh up by its kind without a search.
    for (std::size_t k = 0; k < meshes_.size(); ++k) {
        const MeshData data = MakeMesh(MeshKind(k));
        Mesh& m = meshes_[k];
        glGenVertexArrays(1, &m.vao);
        Upload(m.vao, m.vertices, m.indices, data.vertices.data(), data.vertices.size() * sizeof(Vertex),
               data.indices);
        m.indexCount = GLsizei(data.indices.size());
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              BufferOffset(offsetof(Vertex, position)));
        // Divisor 1 advances the matrix once per instance instead of once per vertex. The pointers
        // are left to DrawInstances, since their offset differs from draw to draw.
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(3 + column);
            glVertexAttribDivisor(3 + column, 1);
        }
    }

    const GridData sky = MakeGrid(kSkyAcross, kSkyAlong);
    glGenVertexArrays(1, &sky_.vao);
    Upload(sky_.vao, sky_.vertices, sky_.indices, sky.points.data(), sky.points.size() * sizeof(Vec2),
           sky.indices);
    sky_.indexCount = GLsizei(sky.indices.size());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);

    const GridData grid = MakeWaterGrid();
    glGenVertexArrays(1, &water_.vao);
    Upload(water_.vao, water_.vertices, water_.indices, grid.points.data(), grid.points.size() * sizeof(Vec2),
           grid.indices);
    water_.indexCount = GLsizei(grid.indices.size());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    glGenVertexArrays(1, &waterCell_.vao);
    const std::vector<std::uint16_t> cellIndices(kWaterCellIndices.begin(), kWaterCellIndices.end());
    Upload(waterCell_.vao, waterCell_.vertices, waterCell_.indices, kWaterCellCorners.data(),
           sizeof kWaterCellCorners, cellIndices);
    waterCell_.indexCount = GLsizei(cellIndices.size());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &waterCells_);
    glBindBuffer(GL_ARRAY_BUFFER, waterCells_);
    // Room for every cell of the grid once, so DrawWater can write any frame's cells without
    // growing the buffer, as long as no cell is listed twice.
    glBufferData(GL_ARRAY_BUFFER,
                 GLsizeiptr(std::size_t(WaterCells::kAcross) * WaterCells::kAlong * sizeof(WaterCell)),
                 nullptr, GL_STREAM_DRAW);
    // Attribute 1 is enabled in the single-cell vertex array only. The whole grid's array leaves
    // it off and reads the constant value that DrawWater sets.
    glEnableVertexAttribArray(1);
    glVertexAttribDivisor(1, 1);

    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glEnableVertexAttribArray(0);
    // The pointers remember the buffer's name, not its storage, so they stay valid when DrawQuads
    // gives the buffer new storage.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          BufferOffset(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          BufferOffset(offsetof(QuadVertex, color)));
    glBindVertexArray(0);
}

MinimalRenderer::~MinimalRenderer() {
    for (Mesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    for (Mesh* m : {&sky_, &water_, &waterCell_}) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vertices);
        glDeleteBuffers(1, &m->indices);
    }
    glDeleteBuffers(1, &waterCells_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteBuffers(1, &instances_);
}

// The counters start again at zero, so they describe the last frame only. Without a camera just
// the two UI lists are drawn over the cleared target.
void MinimalRenderer::Draw(const DrawList& frame, Viewport viewport) {
    drawCalls_ = 0;
    triangles_ = 0;
    glDisable(GL_SCISSOR_TEST);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(0, 0, 0, 1);
    // glClear obeys the depth mask and the scissor test, so both are set before it; with the mask
    // off the old depth would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const glm::mat4 viewProjection = frame.projection * frame.view;
    if (frame.hasCamera) {
        glDisable(GL_BLEND);
        // The packing order is opaque, shadows, transparent, the same as the draws below. With 5,
        // 2 and 3 instances the groups begin at matrices 0, 5 and 7.
        staging_.clear();
        for (const Batch* b : frame.opaque())
            staging_.insert(staging_.end(), b->instances.begin(), b->instances.end());
        staging_.insert(staging_.end(), frame.shadows().begin(), frame.shadows().end());
        for (const Batch* b : frame.transparent())
            staging_.insert(staging_.end(), b->instances.begin(), b->instances.end());
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        // Capacity counts matrices and never shrinks. Growing to twice the need, at least 256,
        // keeps reallocations rare: 100 instances reserve 256, 300 reserve 600.
        if (staging_.size() > instanceCapacity_) {
            instanceCapacity_ = std::max<std::size_t>(staging_.size() * 2, 256);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(glm::mat4)), nullptr,
                         GL_DYNAMIC_DRAW);
        }
        if (!staging_.empty())
            glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(staging_.size() * sizeof(glm::mat4)),
                            staging_.data());

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glUseProgram(meshProgram_.id());
        glUniformMatrix4fv(meshViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
        std::size_t first = 0;
        DrawBatches(frame.opaque(), first);
        if (frame.water.present) DrawWater(frame.water, viewProjection);
        // The sky on the far plane behind what is drawn, as the renderer has it.
        glDepthMask(GL_FALSE);
        // The visible rows are one contiguous run of the index buffer, so a single draw covers
        // them: the offset skips rows.first whole rows, in bytes of 16-bit indices.
        if (const SkyRows rows = VisibleSkyRows(frame, glm::inverse(viewProjection)); rows.count > 0) {
            glUseProgram(skyProgram_.id());
            glBindVertexArray(sky_.vao);
            glDrawElements(GL_TRIANGLES, rows.count * kSkyRowIndices, GL_UNSIGNED_SHORT,
                           BufferOffset(std::size_t(rows.first * kSkyRowIndices) * sizeof(std::uint16_t)));
            ++drawCalls_;
            triangles_ += rows.count * kSkyRowIndices / 3;
        }
        // The water or sky may have left its own program current. Uniforms belong to their
        // program, so the view-projection set earlier still holds.
        glUseProgram(meshProgram_.id());
        glEnable(GL_BLEND);
        if (!frame.shadows().empty()) {
            glUniform4f(meshColor_, 0, 0, 0, 0.3f);
            DrawInstances(meshes_[std::size_t(MeshKind::Disc)], first, frame.shadows().size());
            // DrawInstances does not move the offset, so it is advanced here; otherwise the
            // transparent batches would read the shadows' matrices.
            first += frame.shadows().size();
        }
        DrawQuads(frame.surfaceLabels(), viewProjection);
        // DrawQuads switches to the quad program unless its list is empty, so the mesh program is
        // bound again either way.
        glUseProgram(meshProgram_.id());
        // Transparent batches write depth, unlike the shadows and labels around them, so the
        // see-through labels and world quads are tested against them.
        glDepthMask(GL_TRUE);
        DrawBatches(frame.transparent(), first);
        glDepthMask(GL_FALSE);
        DrawQuads(frame.seeThroughLabels(), viewProjection);
        DrawQuads(frame.worldQuads(), viewProjection);
        glDepthMask(GL_TRUE);
    }
    // UI ignores depth and lies over the scene in list order. Blending is enabled again for frames
    // without a camera, which skip the branch above.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The identity transform means UI vertices are already in clip space.
    DrawQuads(frame.cameraUi(), glm::mat4(1));
    DrawQuads(frame.frontUi(), glm::mat4(1));
    glBindVertexArray(0);
}

// Needs the mesh program current, for the colour uniform. `first` moves past each batch's matrices
// and is handed back, so the next group carries on from there.
void MinimalRenderer::DrawBatches(const std::vector<Batch*>& batches, std::size_t& first) {
    for (const Batch* b : batches) {
        glUniform4f(meshColor_, b->color.r, b->color.g, b->color.b, b->color.a);
        DrawInstances(meshes_[std::size_t(b->mesh)], first, b->instances.size());
        first += b->instances.size();
    }
}

void MinimalRenderer::DrawInstances(const Mesh& mesh, std::size_t first, std::size_t count) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // The starting instance is chosen by shifting the pointers, as the draw call takes no base
    // instance. For first = 5, column 2 begins at 5 * 64 + 2 * 16 = 352 bytes. The pointers
    // capture the array buffer bound just above.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              BufferOffset(first * sizeof(glm::mat4) + column * sizeof(glm::vec4)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, GLsizei(count));
    ++drawCalls_;
    triangles_ += long(mesh.indexCount / 3) * long(count);
}

// The cells that need more than open water first, ring cells and shore cells in a draw each, then the
// whole grid on a strict depth test, as the renderer draws them.
void MinimalRenderer::DrawWater(const WaterFrame& w, const glm::mat4& viewProjection) {
    glUseProgram(waterProgram_.id());
    glUniformMatrix4fv(waterViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform4f(waterRect_, w.min.x, w.min.y, w.size.x / float(WaterCells::kAcross),
                w.size.y / float(WaterCells::kAlong));
    glUniform1f(waterLevel_, w.level);
    const std::vector<WaterCell>& cells = w.cells.cells();
    // Ring cells lie at the front of the list, so their count is also the index of the first shore
    // cell.
    const std::size_t rings = std::size_t(w.cells.ringCells());
    if (!cells.empty()) {
        glBindVertexArray(waterCell_.vao);
        glBindBuffer(GL_ARRAY_BUFFER, waterCells_);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(cells.size() * sizeof(WaterCell)), cells.data());
        // With 12 cells, 5 of them ring cells, the two draws cover (0, 5) and (5, 7).
        for (auto [first, count] : {std::pair{std::size_t(0), rings}, {rings, cells.size() - rings}}) {
            if (count == 0) continue;
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(WaterCell),
                                  BufferOffset(first * sizeof(WaterCell)));
            glDrawElementsInstanced(GL_TRIANGLES, waterCell_.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    GLsizei(count));
            ++drawCalls_;
            triangles_ += long(waterCell_.indexCount / 3) * long(count);
        }
    }
    glBindVertexArray(water_.vao);
    // This value is context state rather than part of the vertex array, so it is set before the
    // grid draw that reads it.
    glVertexAttrib2f(1, 0, 0);
    // The strict test and an offset of one unit away from the eye make the grid lose wherever a
    // cell has already been drawn, so those pixels are not shaded twice.
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0, 1);
    glDrawElements(GL_TRIANGLES, water_.indexCount, GL_UNSIGNED_SHORT, nullptr);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The sky drawn next needs GL_LEQUAL to pass at the cleared depth.
    glDepthFunc(GL_LEQUAL);
    ++drawCalls_;
    triangles_ += water_.indexCount / 3;
}

// An empty list returns before any state changes and counts no draw. Vertices come as plain
// triples, one triangle each, without indices.
void MinimalRenderer::DrawQuads(const std::vector<QuadVertex>& quads, const glm::mat4& transform) {
    if (quads.empty()) return;
    glUseProgram(quadProgram_.id());
    glUniformMatrix4fv(quadTransform_, 1, GL_FALSE, glm::value_ptr(transform));
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    // Respecifying the whole buffer lets the driver supply fresh storage while earlier draws of
    // the frame still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(QuadVertex)), quads.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads.size()));
    ++drawCalls_;
    triangles_ += long(quads.size() / 3);
}

} // namespace bench
