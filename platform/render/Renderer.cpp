/*
 * Draws one frame from a DrawList with OpenGL. The constructor uploads the meshes, the sky grid
 * and the glyph atlas; mesh and quad programs are linked when first asked for and kept. Draw runs
 * the passes in an order that depth and blending depend on: opaque batches, water, sky, shadows,
 * labels, glass, world quads, and last the UI. Instance matrices are staged in one buffer in the
 * order in which the passes use them, and the passes walk it with running indices, so a change to
 * one order must be matched in the other.
 */
#include "platform/render/Renderer.h"

#include "platform/render/Shaders.h"
#include "platform/render/SkyGrid.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace platform::render {

namespace {

// Sets a uniform of whichever program is in use, so glUseProgram must come first. OpenGL ignores
// location -1, which a uniform missing from a program variant gets, so the variants can share one
// setup.
void SetColor(GLint at, Color c) {
    glUniform4f(at, c.r, c.g, c.b, c.a);
}

std::string PatternDefine(Pattern pattern) {
    return "#define PATTERN " + std::to_string(int(pattern)) + "\n";
}

// The quad programs: shapes, glyphs, then ball pictures by pattern.
constexpr int kShapesProgram = 0, kGlyphsProgram = 1, kBallsProgram = 2;
// The key of the glass pass's labels among its panes' batches.
constexpr int kSeeThroughLabels = -1;

// The sky's: clouds begin above this much of the way up (less a rounding margin), and a glow under a
// quarter of a step of an 8-bit colour does not show.
constexpr float kCloudsFrom = 0.02f - 1e-3f, kUnseen = 0.25f / 255;

// The sun's glow where the way to it has this cosine, as the sky's program works it out: the 300th power
// as (1 - (150 / 16) (1 - c))^32 (with a rounding margin on c).
float SunGlow(float cosine) {
    // Clamping at 0 comes before the squaring because an even power would turn a negative base
    // into a bright glow on the side away from the sun. For a cosine of 0.99 the base is about
    // 0.916 and the result about 0.06; the glow falls under kUnseen near a cosine of 0.978.
    float e = std::max(1 - 150.0f / 16 * (1 - std::min(cosine + 1e-3f, 1.0f)), 0.0f);
    // Five squarings make the 32nd power.
    for (int i = 0; i < 5; ++i)
        e *= e;
    return e;
}

// The kind and the pattern travel as floats in the vertex, so adding 0.5 before the cast rounds
// them. The clamp keeps an odd pattern number inside the program table; pattern 3 gives program 5.
int QuadProgramOf(const QuadVertex& v) {
    const int kind = int(v.shape.x + 0.5f);
    if (kind == int(QuadKind::Glyph)) return kGlyphsProgram;
    if (kind == int(QuadKind::Ball))
        return kBallsProgram + std::clamp(int(v.shape.y + 0.5f), 0, kPatternCount - 1);
    return kShapesProgram;
}

} // namespace

// Needs a current OpenGL context. The atlas is read here to make the texture, while the look is
// consulted again as frames are drawn.
Renderer::Renderer(const Look& look, const GlyphAtlas& atlas) : look_(look) {
    // Two builds of the sky, indexed by the flag: the full one at false and the one without clouds
    // and glow at true. DrawSky chooses between them.
    for (bool clear : {false, true}) {
        SkyProgram& p = skyPrograms_[clear];
        p.program =
            shaders::LinkProgram(shaders::kSkyVertex, shaders::kSkyFragment, clear ? "#define CLEAR\n" : "");
        for (auto [field, name] : {std::pair{&p.inverse, "uInverseViewProjection"},
                                   {&p.top, "uTop"},
                                   {&p.horizon, "uHorizon"},
                                   {&p.tint, "uTint"},
                                   {&p.turn, "uTurn"},
                                   {&p.toSun, "uToSun"}})
            *field = glGetUniformLocation(p.program.id(), name);
    }
    shadowProgram_ = shaders::LinkProgram(shaders::kShadowVertex, shaders::kShadowFragment);
    shadowViewProjection_ = glGetUniformLocation(shadowProgram_.id(), "uViewProjection");
    shadowColor_ = glGetUniformLocation(shadowProgram_.id(), "uShadow");

    instanceBuffer_ = GlBuffer::Make();
    for (std::size_t k = 0; k < meshes_.size(); ++k) {
        const MeshData data = MakeMesh(MeshKind(k));
        MeshBuffers& m = meshes_[k];
        m.vao = GlVertexArray::Make();
        glBindVertexArray(m.vao.id());
        m.vertices = GlBuffer::Make();
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices.id());
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                     GL_STATIC_DRAW);
        // These calls record the bound array buffer in the vertex array, so the mesh's buffer must
        // be bound first. Slots 0 to 2 are per vertex; 3 to 6 hold the instance matrix.
        FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
        FloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
        FloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
        m.indices = GlBuffer::Make();
        // The index buffer binding is part of the vertex array's state, so it is made while that
        // array is bound and a later draw needs no binding of its own.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices.id());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = GLsizei(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(3 + column);
            // A divisor of 1 steps a matrix column once per instance instead of once per vertex.
            // The pointers are left for BindInstances, since they differ from draw to draw.
            glVertexAttribDivisor(3 + column, 1);
        }
    }

    const GridData sky = MakeGrid(kSkyAcross, kSkyAlong);
    skyVao_ = GlVertexArray::Make();
    glBindVertexArray(skyVao_.id());
    skyPoints_ = GlBuffer::Make();
    glBindBuffer(GL_ARRAY_BUFFER, skyPoints_.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sky.points.size() * sizeof(Vec2)), sky.points.data(),
                 GL_STATIC_DRAW);
    FloatAttribute(0, 2, sizeof(Vec2), 0);
    skyIndices_ = GlBuffer::Make();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndices_.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(sky.indices.size() * sizeof(std::uint16_t)),
                 sky.indices.data(), GL_STATIC_DRAW);

    quadVao_ = GlVertexArray::Make();
    glBindVertexArray(quadVao_.id());
    quadBuffer_ = GlBuffer::Make();
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_.id());
    FloatAttribute(0, 3, sizeof(QuadVertex), offsetof(QuadVertex, position));
    FloatAttribute(1, 2, sizeof(QuadVertex), offsetof(QuadVertex, uv));
    FloatAttribute(2, 4, sizeof(QuadVertex), offsetof(QuadVertex, color));
    FloatAttribute(3, 4, sizeof(QuadVertex), offsetof(QuadVertex, shape));
    FloatAttribute(4, 4, sizeof(QuadVertex), offsetof(QuadVertex, accent));
    glBindVertexArray(0);

    // Atlas rows are one byte a pixel. With the default alignment of 4, a width that is not a
    // multiple of 4 would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    atlasTexture_ = MakeSmoothTexture(GL_R8, atlas.width(), atlas.height(), GL_RED, atlas.pixels().data());

    // What every frame draws is linked now, so a fault in the shared sources shows at once.
    MeshProgramFor(Pattern::Plain, Surface::Lit);
    MeshProgramFor(Pattern::Plain, Surface::Edged);
    QuadProgramFor(kShapesProgram);
    QuadProgramFor(kGlyphsProgram);
}

Renderer::MeshProgram& Renderer::MeshProgramFor(Pattern pattern, Surface surface) {
    // The table is laid out pattern by pattern, with one entry per surface. An entry is linked on
    // first use, so a new pattern and surface pair costs a link in the middle of a frame.
    MeshProgram& p = meshPrograms_[std::size_t(pattern) * std::size_t(Surface::Count) + std::size_t(surface)];
    if (!p.program) {
        std::string defines = PatternDefine(pattern);
        if (surface == Surface::Edged) defines += "#define EDGES\n";
        if (surface == Surface::SeeThrough) defines += "#define SEE_THROUGH\n";
        p.program =
            shaders::LinkProgram(shaders::kMeshVertex, shaders::kMeshFragment, defines, shaders::kPatterns);
        const GLuint id = p.program.id();
        for (auto [field, name] : {std::pair{&p.viewProjection, "uViewProjection"},
                                   {&p.color, "uColor"},
                                   {&p.accent, "uAccent"},
                                   {&p.specular, "uSpecular"},
                                   {&p.toLight, "uToLight"},
                                   {&p.lightColor, "uLightColor"},
                                   {&p.ambient, "uAmbient"},
                                   {&p.eye, "uEye"}})
            *field = glGetUniformLocation(id, name);
        // Marks the program as holding no frame's uniforms yet, so the next UseMeshProgram sets
        // them.
        p.frame = 0;
    }
    return p;
}

void Renderer::UseMeshProgram(MeshProgram& p, const DrawList& frame) {
    glUseProgram(p.program.id());
    // A program keeps its uniforms between uses, so the camera and light go up once per program
    // and frame. Colours change from batch to batch and are set in DrawInstances.
    if (p.frame != frameNumber_) {
        p.frame = frameNumber_;
        const glm::mat4 vp = frame.projection * frame.view;
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
        // The look stores the way the light travels, so it is negated to point towards the light.
        // A zero direction cannot be normalised.
        const Vec3 l = -glm::normalize(look_.lightDirection);
        glUniform3f(p.toLight, l.x, l.y, l.z);
        glUniform3f(p.lightColor, look_.lightColor.r, look_.lightColor.g, look_.lightColor.b);
        glUniform1f(p.ambient, look_.ambient);
        glUniform3f(p.eye, frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
    }
}

Renderer::QuadProgram& Renderer::QuadProgramFor(int index) {
    QuadProgram& p = quadPrograms_[std::size_t(index)];
    if (!p.program) {
        // Programs from kBallsProgram on are one per pattern, the pattern being the index less
        // kBallsProgram, the reverse of what QuadProgramOf adds.
        const std::string defines = index == kShapesProgram ? "#define SHAPES\n"
                                    : index == kGlyphsProgram
                                        ? "#define GLYPHS\n"
                                        : "#define BALLS\n" + PatternDefine(Pattern(index - kBallsProgram));
        p.program =
            shaders::LinkProgram(shaders::kQuadVertex, shaders::kQuadFragment, defines, shaders::kPatterns);
        p.transform = glGetUniformLocation(p.program.id(), "uTransform");
        p.outline = glGetUniformLocation(p.program.id(), "uOutline");
        p.atlas = glGetUniformLocation(p.program.id(), "uAtlas");
    }
    return p;
}

void Renderer::Draw(const DrawList& frame, Viewport framebuffer, Viewport viewport, float worldScale) {
    ++frameNumber_;
    drawCalls_ = 0;
    GLint target = 0;
    // The framebuffer bound by the caller is noted before the scaled world can bind its own, so
    // that Present knows where to put the picture.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // A scissor left on would limit the clear, and so would a depth mask left off. The clear takes
    // in the whole framebuffer, which leaves black around a smaller viewport.
    glDisable(GL_SCISSOR_TEST);
    glViewport(framebuffer.x, framebuffer.y, framebuffer.width, framebuffer.height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // No triangle is dropped for its winding, so flat shapes such as the disc and the shards are
    // drawn from both sides.
    glDisable(GL_CULL_FACE);
    // Alpha has factors of its own so that it adds up as coverage: half-clear paint over an opaque
    // pixel gives 0.5 + 1 * 0.5 = 1, where the colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const glm::mat4 identity(1);
    const bool scaled = frame.hasCamera && worldScale < 1;
    if (scaled) {
        GLint samples = 0;
        // Asks about the framebuffer bound now, so it must run before Begin.
        glGetIntegerv(GL_SAMPLES, &samples);
        const auto pixels = [worldScale](int n) {
            return std::max(1, int(std::lround(float(n) * worldScale)));
        };
        // The 3D picture shrinks while the UI stays at full size. A scale of 0.75 turns 1280
        // pixels into 960, and the floor of 1 keeps a tiny viewport from rounding to nothing.
        scaledWorld_.Begin(pixels(viewport.width), pixels(viewport.height), samples);
    }
    if (frame.hasCamera) {
        // Every batch's matrices go up in one buffer; each draw points into its part.
        staging_.clear();
        // In drawing order: opaque batches, shadows, transparent batches.
        for (const Batch* b : frame.opaque())
            staging_.insert(staging_.end(), b->instances.begin(), b->instances.end());
        staging_.insert(staging_.end(), frame.shadows().begin(), frame.shadows().end());
        // Appends the glass matrices to staging_, so it must run after the opaque and shadow ones
        // are in and before the upload. With 5 opaque instances and 4 shadows, glass starts at 9.
        PlanSeeThrough(frame);
        UploadInstances(staging_);
        instancesUsed_ = 0;

        glEnable(GL_DEPTH_TEST);
        // The sky lies at the far plane, the same depth the buffer was cleared to, so it needs "or
        // equal" to pass.
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        DrawBatches(frame, frame.opaque());
        drawCalls_ += water_.Draw(frame, look_);
        DrawSky(frame);
        glEnable(GL_BLEND);
        // From here on things are blended over the opaque scene: still hidden by what is nearer,
        // but not hiding one another through depth.
        glDepthMask(GL_FALSE);
        DrawShadows(frame);
        DrawQuads({frame.surfaceLabels()}, frame.projection * frame.view);
        DrawSeeThrough(frame);
        // DrawSeeThrough may end on a batch of panes with depth writes on, so they are turned off
        // again for the world quads.
        glDepthMask(GL_FALSE);
        DrawQuads({frame.worldQuads()}, frame.projection * frame.view);
        glDepthMask(GL_TRUE);
    }
    if (scaled) {
        // Must come before the UI, which is then drawn straight into the caller's framebuffer over
        // the enlarged picture.
        scaledWorld_.Present(GLuint(target), viewport);
        ++drawCalls_;
    }
    glDisable(GL_DEPTH_TEST);
    // Set again because a frame without a camera skips the block above. The UI's positions need no
    // camera, hence the identity, and frontUi comes second to lie on top.
    glEnable(GL_BLEND);
    DrawQuads({frame.cameraUi(), frame.frontUi()}, identity);
    glBindVertexArray(0);
}

// On the far plane behind what is already drawn: the depth test leaves only the pixels the sky shows, and
// the rows of the grid that see only water are not drawn. A pixel takes what the grid's corners worked out
// interpolated, so where no corner drawn sees clouds (all of them below where the clouds begin) or the
// sun's glow, no pixel does, and the clear sky's program draws it.
void Renderer::DrawSky(const DrawList& frame) {
    const glm::mat4 inverse = glm::inverse(frame.projection * frame.view);
    const Vec3 toSun = -glm::normalize(look_.lightDirection);
    const SkyRows rows = VisibleSkyRows(frame, inverse);
    if (rows.count == 0) return;
    bool clear = true;
    // The bound is inclusive because `count` rows of cells have count + 1 rows of corners. One
    // corner that sees clouds or glow ends the search.
    for (int j = rows.first; j <= rows.first + rows.count && clear; ++j)
        for (int i = 0; i <= kSkyAcross && clear; ++i) {
            const Vec3 dir = glm::normalize(SkyCornerWay(inverse, i, j));
            clear = dir.y < kCloudsFrom && SunGlow(glm::dot(dir, toSun)) < kUnseen;
        }
    const SkyProgram& p = skyPrograms_[clear];
    glDepthMask(GL_FALSE);
    glUseProgram(p.program.id());
    glUniformMatrix4fv(p.inverse, 1, GL_FALSE, glm::value_ptr(inverse));
    SetColor(p.top, look_.skyTop);
    SetColor(p.horizon, look_.skyHorizon);
    SetColor(p.tint, frame.skyTint);
    const float turn = glm::radians(frame.skyRotation);
    glUniform2f(p.turn, std::cos(turn), std::sin(turn));
    glUniform3f(p.toSun, toSun.x, toSun.y, toSun.z);
    glBindVertexArray(skyVao_.id());
    // Works because GridIndices writes whole rows one after another: the offset skips the first
    // rows' indices, counted in bytes.
    glDrawElements(GL_TRIANGLES, rows.count * kSkyRowIndices, GL_UNSIGNED_SHORT,
                   BufferOffset(std::size_t(rows.first * kSkyRowIndices) * sizeof(std::uint16_t)));
    glDepthMask(GL_TRUE);
    ++drawCalls_;
}

void Renderer::UploadInstances(const std::vector<glm::mat4>& matrices) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    if (matrices.size() > instanceCapacity_) {
        // Doubling keeps a slowly growing scene from reallocating each frame: 300 matrices after a
        // capacity of 256 make it 600. The buffer keeps its name, so vertex arrays that refer to
        // it stay valid.
        instanceCapacity_ = std::max<std::size_t>(matrices.size() * 2, 256);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(glm::mat4)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    if (!matrices.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(matrices.size() * sizeof(glm::mat4)), matrices.data());
}

// Moves the start of the instance data by re-pointing the four matrix columns. For first = 3,
// column 1 starts at byte 3 * 64 + 16 = 208. The mesh's vertex array is left bound for the draw
// that follows.
void Renderer::BindInstances(const MeshBuffers& mesh, std::size_t first) {
    glBindVertexArray(mesh.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              BufferOffset(first * sizeof(glm::mat4) + column * sizeof(glm::vec4)));
}

void Renderer::DrawInstances(const DrawList& frame, const Batch& b, std::size_t first, std::size_t count) {
    // Transparency is asked first, so a glass cube gets the see-through surface and not the edged
    // one.
    const Surface surface = b.transparent              ? Surface::SeeThrough
                            : b.mesh == MeshKind::Cube ? Surface::Edged
                                                       : Surface::Lit;
    MeshProgram& program = MeshProgramFor(b.pattern, surface);
    UseMeshProgram(program, frame);
    const MeshBuffers& mesh = meshes_[std::size_t(b.mesh)];
    BindInstances(mesh, first);
    // Must follow UseMeshProgram, which puts the program in use. Another batch may have left its
    // colours in the same program.
    SetColor(program.color, b.color);
    SetColor(program.accent, b.accent);
    // Shine from matte to metallic: a wider, fainter highlight to a tight, bright one.
    glUniform2f(program.specular, glm::mix(16.0f, 64.0f, b.shine) / 32, glm::mix(0.08f, 1.0f, b.shine));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, GLsizei(count));
    ++drawCalls_;
}

void Renderer::DrawBatches(const DrawList& frame, const std::vector<Batch*>& batches) {
    for (const Batch* b : batches) {
        DrawInstances(frame, *b, instancesUsed_, b->instances.size());
        // Steps past this batch's matrices. Afterwards the index stands at the first shadow, where
        // DrawShadows picks it up.
        instancesUsed_ += b->instances.size();
    }
}

// Glass writes depth, so a number behind a nearer pane is drawn before that pane and shows through it
// as the ball does, instead of piling up in front of it or vanishing behind it. Panes of one batch and
// the labels of several panes go in one draw where no pixel of what comes between is theirs.
void Renderer::PlanSeeThrough(const DrawList& frame) {
    const glm::mat4 viewProjection = frame.projection * frame.view;
    const std::vector<Batch*>& batches = frame.transparent();
    const std::vector<SeeThroughPiece>& pieces = frame.seeThrough();
    seeThroughDraws_.clear();
    seeThroughGroups_.Clear();
    for (std::uint32_t i = 0; i < pieces.size(); ++i) {
        const SeeThroughPiece& piece = pieces[i];
        const Batch& batch = *batches[piece.batch];
        const MeshBox& mesh = MeshBounds(batch.mesh);
        const glm::mat4 toScreen = viewProjection * batch.instances[piece.instance];
        ScreenBox pane;
        // The bits of the counter pick low or high per axis: corner 5 is high x, low y, high z.
        // The instance matrix is part of toScreen, so the box fits the pane as placed.
        for (int corner = 0; corner < 8; ++corner)
            AddProjected(pane, toScreen,
                         {(corner & 1 ? mesh.high : mesh.low).x, (corner & 2 ? mesh.high : mesh.low).y,
                          (corner & 4 ? mesh.high : mesh.low).z});
        seeThroughGroups_.Add(int(piece.batch), pane);
        // Keeps step with the Add calls, so an added item's number leads back to its piece. A
        // labelled piece followed by a plain one gives 0, 0, 1.
        seeThroughDraws_.push_back(i);
        if (piece.labelEnd > piece.labelBegin) {
            ScreenBox labels;
            for (std::uint32_t k = piece.labelBegin; k < piece.labelEnd; ++k)
                AddProjected(labels, viewProjection, frame.seeThroughLabels()[k].position);
            // The labels' key is negative, so it cannot be taken for a batch number. They are
            // added after their own pane, to be drawn over it.
            seeThroughGroups_.Add(kSeeThroughLabels, labels);
            seeThroughDraws_.push_back(i);
        }
    }
    seeThroughGroups_.Finish();
    seeThroughFirst_ = staging_.size();
    const std::vector<std::uint32_t>& order = seeThroughGroups_.order();
    // Stages the panes in group order so that a group's instances lie side by side for one draw.
    // DrawSeeThrough must skip the label groups in the same way, or its index drifts.
    for (const DrawGroups::Group& g : seeThroughGroups_.groups())
        if (g.key != kSeeThroughLabels)
            for (std::uint32_t k = g.first; k < g.first + g.count; ++k) {
                const SeeThroughPiece& piece = pieces[seeThroughDraws_[order[k]]];
                staging_.push_back(batches[piece.batch]->instances[piece.instance]);
            }
}

void Renderer::DrawSeeThrough(const DrawList& frame) {
    const std::vector<SeeThroughPiece>& pieces = frame.seeThrough();
    const std::vector<std::uint32_t>& order = seeThroughGroups_.order();
    std::size_t first = seeThroughFirst_;
    for (const DrawGroups::Group& g : seeThroughGroups_.groups()) {
        if (g.key != kSeeThroughLabels) {
            glDepthMask(GL_TRUE);
            DrawInstances(frame, *frame.transparent()[std::size_t(g.key)], first, g.count);
            // Moves on for panes alone, as labels have no matrices in the buffer.
            first += g.count;
            continue;
        }
        // A list apart from quadStaging_, because DrawQuads fills that one while it still reads
        // from this one.
        labelStaging_.clear();
        for (std::uint32_t k = g.first; k < g.first + g.count; ++k) {
            const SeeThroughPiece& piece = pieces[seeThroughDraws_[order[k]]];
            labelStaging_.insert(labelStaging_.end(), frame.seeThroughLabels().begin() + piece.labelBegin,
                                 frame.seeThroughLabels().begin() + piece.labelEnd);
        }
        // Set for each label group, since a pane group before it turns depth writes on.
        glDepthMask(GL_FALSE);
        DrawQuads({labelStaging_}, frame.projection * frame.view);
    }
}

void Renderer::DrawShadows(const DrawList& frame) {
    if (frame.shadows().empty()) return;
    glUseProgram(shadowProgram_.id());
    const glm::mat4 vp = frame.projection * frame.view;
    glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(vp));
    SetColor(shadowColor_, look_.shadow);
    const MeshBuffers& disc = meshes_[std::size_t(MeshKind::Disc)];
    // Shadows follow the opaque instances in the buffer, so this relies on DrawBatches having run
    // over them first.
    BindInstances(disc, instancesUsed_);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the discs slightly towards the viewer in depth, so a shadow lying on a surface wins
    // the test instead of flickering with it. It is switched off below so that later passes are
    // not shifted.
    glPolygonOffset(-1, -1);
    glDrawElementsInstanced(GL_TRIANGLES, disc.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            GLsizei(frame.shadows().size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
    instancesUsed_ += frame.shadows().size();
    ++drawCalls_;
}

// The quads go up at once, in runs that one program draws; the runs are grouped so that each group is one
// draw, and the boxes are worked out only where there is more than one run to group.
void Renderer::DrawQuads(std::initializer_list<std::span<const QuadVertex>> lists,
                         const glm::mat4& transform) {
    runs_.clear();
    for (std::span<const QuadVertex> quads : lists)
        for (std::size_t i = 0; i < quads.size(); i += 6) {
            // A quad is six vertices in a row, and its first one speaks for it. The pointer test
            // ends a run where the next list starts elsewhere in memory, even if the program stays
            // the same.
            const int program = QuadProgramOf(quads[i]);
            if (runs_.empty() || runs_.back().program != program ||
                runs_.back().first + runs_.back().count != &quads[i])
                runs_.push_back({&quads[i], 0, program, {}});
            runs_.back().count += std::min<std::size_t>(6, quads.size() - i);
        }
    if (runs_.empty()) return;
    if (runs_.size() > 1) {
        // Boxes around stretches of quads that touch (a word, a panel) rather than whole runs let more
        // runs share a draw.
        stretches_.clear();
        for (const QuadRun& run : runs_)
            for (std::size_t i = 0; i < run.count; i += 6) {
                const std::size_t n = std::min<std::size_t>(6, run.count - i);
                ScreenBox box;
                for (std::size_t k = i; k < i + n; ++k)
                    AddProjected(box, transform, run.first[k].position);
                // The first quad of a run opens a stretch, so stretches do not cross programs and
                // back() is not asked of an empty list.
                if (i == 0 || !stretches_.back().box.Overlaps(box))
                    stretches_.push_back({run.first + i, 0, run.program, box});
                stretches_.back().count += n;
                stretches_.back().box.Add(box);
            }
    }
    // A single run goes in with an empty box, which does no harm as there is nothing to compare it
    // with.
    const std::vector<QuadRun>& items = runs_.size() > 1 ? stretches_ : runs_;
    quadGroups_.Clear();
    for (const QuadRun& item : items)
        quadGroups_.Add(item.program, item.box);
    quadGroups_.Finish();
    const std::vector<std::uint32_t>& order = quadGroups_.order();
    quadStaging_.clear();
    // Copies the vertices in group order, so each group becomes one unbroken range. The runs point
    // into the callers' lists, which must stay unchanged until here.
    for (std::uint32_t k : order)
        quadStaging_.insert(quadStaging_.end(), items[k].first, items[k].first + items[k].count);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_.id());
    glBindVertexArray(quadVao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_.id());
    // Orphan the buffer each pass so a draw never waits on the previous pass's use of it.
    const std::size_t count = quadStaging_.size();
    // Asks for the largest count so far, so the buffer's size settles after a few frames.
    quadCapacity_ = std::max(quadCapacity_, count);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quadCapacity_ * sizeof(QuadVertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(count * sizeof(QuadVertex)), quadStaging_.data());
    std::size_t first = 0;
    for (const DrawGroups::Group& g : quadGroups_.groups()) {
        // A group's draw length is the sum of its items, since stretches differ in size; `first`
        // then carries the total on to the next group.
        std::size_t vertices = 0;
        for (std::uint32_t k = g.first; k < g.first + g.count; ++k)
            vertices += items[order[k]].count;
        const QuadProgram& p = QuadProgramFor(g.key);
        glUseProgram(p.program.id());
        // Set for each draw because the same quad program serves both the world, under the
        // camera's matrix, and the UI, under the identity.
        glUniformMatrix4fv(p.transform, 1, GL_FALSE, glm::value_ptr(transform));
        SetColor(p.outline, look_.labelOutline);
        glUniform1i(p.atlas, 0);
        glDrawArrays(GL_TRIANGLES, GLint(first), GLsizei(vertices));
        first += vertices;
        ++drawCalls_;
    }
}

} // namespace platform::render
