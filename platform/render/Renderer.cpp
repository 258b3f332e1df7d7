#include "platform/render/Renderer.h"

#include "platform/render/Shaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform::render {

namespace {

void SetColor(GLint at, Color c) {
    glUniform4f(at, c.r, c.g, c.b, c.a);
}

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

Renderer::Renderer(const Look& look, const GlyphAtlas& atlas) : look_(look) {
    mesh_.id = shaders::LinkProgram(shaders::kMeshVertex, shaders::kMeshFragment, shaders::kPatterns);
    for (auto [field, name] : {std::pair{&mesh_.viewProjection, "uViewProjection"},
                               {&mesh_.color, "uColor"},
                               {&mesh_.accent, "uAccent"},
                               {&mesh_.pattern, "uPattern"},
                               {&mesh_.shine, "uShine"},
                               {&mesh_.edges, "uEdges"},
                               {&mesh_.lightDirection, "uLightDirection"},
                               {&mesh_.lightColor, "uLightColor"},
                               {&mesh_.ambient, "uAmbient"},
                               {&mesh_.eye, "uEye"},
                               {&mesh_.shadow, "uShadow"}})
        *field = glGetUniformLocation(mesh_.id, name);
    skyProgram_ = shaders::LinkProgram(shaders::kSkyVertex, shaders::kSkyFragment);
    skyInverse_ = glGetUniformLocation(skyProgram_, "uInverseViewProjection");
    skyTop_ = glGetUniformLocation(skyProgram_, "uTop");
    skyHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");
    skyTint_ = glGetUniformLocation(skyProgram_, "uTint");
    skyRotation_ = glGetUniformLocation(skyProgram_, "uRotation");
    skySun_ = glGetUniformLocation(skyProgram_, "uSun");
    quadProgram_ = shaders::LinkProgram(shaders::kQuadVertex, shaders::kQuadFragment, shaders::kPatterns);
    quadTransform_ = glGetUniformLocation(quadProgram_, "uTransform");
    quadOutline_ = glGetUniformLocation(quadProgram_, "uOutline");
    quadAtlas_ = glGetUniformLocation(quadProgram_, "uAtlas");

    glGenBuffers(1, &instanceBuffer_);
    for (std::size_t k = 0; k < meshes_.size(); ++k) {
        const MeshData data = MakeMesh(MeshKind(k));
        MeshBuffers& m = meshes_[k];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
        glGenBuffers(1, &m.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = GLsizei(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(3 + column);
            glVertexAttribDivisor(3 + column, 1);
        }
    }

    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          Offset(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, shape)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, accent)));
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Renderer::~Renderer() {
    for (MeshBuffers& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteTextures(1, &atlasTexture_);
    glDeleteProgram(mesh_.id);
    glDeleteProgram(skyProgram_);
    glDeleteProgram(quadProgram_);
}

void Renderer::Draw(const DrawList& frame, Viewport framebuffer, Viewport viewport, float worldScale) {
    drawCalls_ = 0;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glDisable(GL_SCISSOR_TEST);
    glViewport(framebuffer.x, framebuffer.y, framebuffer.width, framebuffer.height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_CULL_FACE);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const glm::mat4 identity(1);
    const bool scaled = frame.hasCamera && worldScale < 1;
    if (scaled) {
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        const auto pixels = [worldScale](int n) {
            return std::max(1, int(std::lround(float(n) * worldScale)));
        };
        scaledWorld_.Begin(pixels(viewport.width), pixels(viewport.height), samples);
    }
    if (frame.hasCamera) DrawSky(frame);
    if (frame.hasCamera) {
        // Every batch's matrices go up in one buffer; each draw points into its part.
        staging_.clear();
        // In drawing order: opaque batches, shadows, transparent batches.
        for (const Batch* b : frame.opaque())
            staging_.insert(staging_.end(), b->instances.begin(), b->instances.end());
        staging_.insert(staging_.end(), frame.shadows().begin(), frame.shadows().end());
        for (const Batch* b : frame.transparent())
            staging_.insert(staging_.end(), b->instances.begin(), b->instances.end());
        UploadInstances(staging_);
        instancesUsed_ = 0;

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        UseMeshProgram(frame);
        DrawBatches(frame, frame.opaque());
        drawCalls_ += water_.Draw(frame, look_);
        UseMeshProgram(frame);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        DrawShadows(frame);
        // Glass writes depth, so what lies behind the nearest pane (the labels of farther walls) stays
        // behind it instead of piling up in front.
        glDepthMask(GL_TRUE);
        DrawBatches(frame, frame.transparent());
        glDepthMask(GL_FALSE);
        DrawQuads(frame.worldQuads(), frame.projection * frame.view);
        glDepthMask(GL_TRUE);
    }
    if (scaled) {
        scaledWorld_.Present(GLuint(target), viewport);
        ++drawCalls_;
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    DrawQuads(frame.cameraUi(), identity);
    DrawQuads(frame.frontUi(), identity);
    glBindVertexArray(0);
}

void Renderer::DrawSky(const DrawList& frame) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(skyProgram_);
    const glm::mat4 inverse = glm::inverse(frame.projection * frame.view);
    glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
    SetColor(skyTop_, look_.skyTop);
    SetColor(skyHorizon_, look_.skyHorizon);
    SetColor(skyTint_, frame.skyTint);
    glUniform1f(skyRotation_, frame.skyRotation);
    glUniform3f(skySun_, look_.lightDirection.x, look_.lightDirection.y, look_.lightDirection.z);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
}

std::size_t Renderer::UploadInstances(const std::vector<glm::mat4>& matrices) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (matrices.size() > instanceCapacity_) {
        instanceCapacity_ = std::max<std::size_t>(matrices.size() * 2, 256);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(glm::mat4)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    if (!matrices.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(matrices.size() * sizeof(glm::mat4)), matrices.data());
    return matrices.size();
}

void Renderer::BindInstances(const MeshBuffers& mesh, std::size_t first) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              Offset(first * sizeof(glm::mat4) + column * sizeof(glm::vec4)));
}

void Renderer::UseMeshProgram(const DrawList& frame) {
    glUseProgram(mesh_.id);
    const glm::mat4 vp = frame.projection * frame.view;
    glUniformMatrix4fv(mesh_.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    const Vec3 l = glm::normalize(look_.lightDirection);
    glUniform3f(mesh_.lightDirection, l.x, l.y, l.z);
    glUniform3f(mesh_.lightColor, look_.lightColor.r, look_.lightColor.g, look_.lightColor.b);
    glUniform1f(mesh_.ambient, look_.ambient);
    glUniform3f(mesh_.eye, frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
    SetColor(mesh_.shadow, look_.shadow);
}

void Renderer::DrawBatches(const DrawList&, const std::vector<Batch*>& batches) {
    for (const Batch* b : batches) {
        const MeshBuffers& mesh = meshes_[std::size_t(b->mesh)];
        BindInstances(mesh, instancesUsed_);
        SetColor(mesh_.color, b->color);
        SetColor(mesh_.accent, b->accent);
        glUniform1i(mesh_.pattern, int(b->pattern));
        glUniform1f(mesh_.shine, b->shine);
        glUniform1i(mesh_.edges, b->mesh == MeshKind::Cube && !b->transparent ? 1 : 0);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                GLsizei(b->instances.size()));
        instancesUsed_ += b->instances.size();
        ++drawCalls_;
    }
}

void Renderer::DrawShadows(const DrawList& frame) {
    if (frame.shadows().empty()) return;
    const MeshBuffers& disc = meshes_[std::size_t(MeshKind::Disc)];
    BindInstances(disc, instancesUsed_);
    glUniform1i(mesh_.pattern, shaders::kShadowPattern);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    glDrawElementsInstanced(GL_TRIANGLES, disc.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            GLsizei(frame.shadows().size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
    instancesUsed_ += frame.shadows().size();
    ++drawCalls_;
}

void Renderer::DrawQuads(const std::vector<QuadVertex>& quads, const glm::mat4& transform) {
    if (quads.empty()) return;
    glUseProgram(quadProgram_);
    glUniformMatrix4fv(quadTransform_, 1, GL_FALSE, glm::value_ptr(transform));
    SetColor(quadOutline_, look_.labelOutline);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glUniform1i(quadAtlas_, 0);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    // Orphan the buffer each pass so a draw never waits on the previous pass's use of it.
    quadCapacity_ = std::max(quadCapacity_, quads.size());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quadCapacity_ * sizeof(QuadVertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(quads.size() * sizeof(QuadVertex)), quads.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads.size()));
    ++drawCalls_;
}

} // namespace platform::render
