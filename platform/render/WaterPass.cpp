#include "platform/render/WaterPass.h"

#include "platform/render/Shaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace platform::render {

namespace {

constexpr int kAcross = WaterPass::kGridAcross, kAlong = WaterPass::kGridAlong;

const char* const kWaterVertex = R"(layout(location = 0) in vec2 aGrid;
uniform mat4 uViewProjection;
uniform vec4 uRect;      // min x, min z, size x, size z
uniform float uLevel;
uniform vec4 uWaves[3];  // direction x, z, amplitude, wave number
uniform vec4 uPhases;
out vec3 vWorld;

void main() {
    vec2 p = uRect.xy + aGrid * uRect.zw;
    float h = 0.0;
    for (int i = 0; i < 3; ++i)
        h += uWaves[i].z * sin(uWaves[i].w * dot(uWaves[i].xy, p) - uPhases[i]);
    vWorld = vec3(p.x, uLevel + h, p.y);
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// Ripple rings are far finer than the grid's cells, so they are worked out per pixel (with RINGS):
// their height tilts the wave normal and whitens the crests. The live ripples come first in uRipples.
const char* const kWaterFragment = R"(in vec3 vWorld;
uniform vec4 uRect;
uniform uvec4 uRipples[4];
uniform int uRippleCount;
uniform vec4 uRippleShape; // speed, length, height, lifetime
uniform vec4 uShallow;
uniform vec4 uDeep;
uniform vec4 uFoam;
uniform sampler2D uField;  // the shore field: r its distance over the deep distance, g the foam's reach
uniform vec4 uFieldAt;     // world x, z of the field's corner, 1 / its world size
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uEye;
out vec4 fragColor;

#ifdef RINGS
// The rings of every live ripple at p: x their height over a full-strength ring's, yz the slope of
// their height along x and z.
vec3 ripples(vec2 p) {
    vec3 sum = vec3(0.0);
    float k = 6.2831853 / uRippleShape.y;
    float spread = 2.0 * uRippleShape.y * uRippleShape.y;
    // Bounded by the live count rather than a constant, so it is not unrolled into eight ripples' work.
    for (int s = 0; s < uRippleCount; ++s) {
        uvec4 row = uRipples[s / 2];
        vec2 ageAndStrength = unpackUnorm2x16((s % 2 == 0) ? row.y : row.w);
        vec2 away = p - (uRect.xy + unpackUnorm2x16((s % 2 == 0) ? row.x : row.z) * uRect.zw);
        float dist = max(length(away), 1e-4);
        float r = dist - uRippleShape.x * ageAndStrength.x * uRippleShape.w;
        float band = exp(-r * r / spread);
        float amp = ageAndStrength.y * (1.0 - ageAndStrength.x);
        float ring = amp * band * cos(k * r);
        float dRing = amp * band * (-2.0 * r / spread * cos(k * r) - k * sin(k * r));
        sum += vec3(ring, uRippleShape.z * dRing * away / dist);
    }
    return sum;
}
#endif

void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (n.y < 0.0) n = -n;
#ifdef RINGS
    vec3 rings = ripples(vWorld.xz);
    n = normalize(n + vec3(-rings.y, 0.0, -rings.z));
#endif
    vec4 shallow = uShallow, deep = uDeep, foam = uFoam;
    vec2 field = texture(uField, (vWorld.xz - uFieldAt.xy) * uFieldAt.zw).rg;
    vec3 water = mix(shallow.rgb, deep.rgb, smoothstep(0.0, 1.0, field.r));
    vec3 toEye = normalize(uEye - vWorld);
    vec3 toLight = uToLight;
    float diffuse = max(dot(n, toLight), 0.0);
    float f = 1.0 - max(dot(n, toEye), 0.0), f2 = f * f;
    float fresnel = f2 * f2;
    // The glint's 60th power as products: x^4 x^8 x^16 x^32.
    float g = max(dot(reflect(-toLight, n), toEye), 0.0), g2 = g * g, g4 = g2 * g2, g8 = g4 * g4, g16 = g8 * g8;
    float glint = g4 * g8 * g16 * (g16 * g16);
    vec3 lit = water * (uAmbient + (1.0 - uAmbient) * diffuse) * uLightColor;
    lit = mix(lit, vec3(0.85, 0.93, 1.0), 0.35 * fresnel) + glint * uLightColor * 0.6;
    // A soft line of foam against the shore, and on the crests of ripples.
    float edge = 1.0 - smoothstep(0.0, 1.0, field.g);
#ifdef RINGS
    float froth = clamp(max(edge, smoothstep(0.35, 0.9, rings.x)), 0.0, 1.0);
#else
    float froth = clamp(edge, 0.0, 1.0);
#endif
    fragColor = vec4(mix(lit, foam.rgb, froth * foam.a), 1.0);
}
)";

// The shore field: each shore's box, grown by the deep distance, writes its distance over the deep
// distance, and where the foam's line lies, its distance over the foam's width broken up a little; the
// target keeps the least of each.
const char* const kFieldVertex = R"(layout(location = 0) in vec2 aNdc;
layout(location = 1) in vec2 aPoint;
layout(location = 2) in vec4 aBox;
out vec2 vPoint;
flat out vec4 vBox;
void main() {
    vPoint = aPoint;
    vBox = aBox;
    gl_Position = vec4(aNdc, 0.0, 1.0);
}
)";

const char* const kFieldFragment = R"(in vec2 vPoint;
flat in vec4 vBox;
uniform vec2 uShoreShape; // foam width, deep distance
out vec4 fragColor;
void main() {
    float d = length(max(abs(vPoint - vBox.xy) - vBox.zw, 0.0));
    float wobble = 0.15 * sin(vPoint.x * 3.1 + vPoint.y * 2.3) * sin(vPoint.y * 4.7 - vPoint.x * 1.3);
    fragColor = vec4(min(d / uShoreShape.y, 1.0), clamp(d / uShoreShape.x + wobble, 0.0, 1.0), 0.0, 1.0);
}
)";

} // namespace

WaterPass::WaterPass() {
    // A pixel pays for the rings only while a splash spreads: GL compilers run a loop's body at least
    // once for all pixels together even when it ends at once, so the calm water has a program of its own.
    for (bool rings : {false, true}) {
        WaterProgram& p = programs_[rings];
        p.program = shaders::LinkProgram(kWaterVertex, kWaterFragment, rings ? "#define RINGS\n" : "");
        for (auto [field, name] : {std::pair{&p.viewProjection, "uViewProjection"},
                                   {&p.rect, "uRect"},
                                   {&p.level, "uLevel"},
                                   {&p.waves, "uWaves"},
                                   {&p.phases, "uPhases"},
                                   {&p.ripples, "uRipples"},
                                   {&p.rippleCount, "uRippleCount"},
                                   {&p.rippleShape, "uRippleShape"},
                                   {&p.shallow, "uShallow"},
                                   {&p.deep, "uDeep"},
                                   {&p.foam, "uFoam"},
                                   {&p.fieldAt, "uFieldAt"},
                                   {&p.fieldTexture, "uField"},
                                   {&p.toLight, "uToLight"},
                                   {&p.lightColor, "uLightColor"},
                                   {&p.ambient, "uAmbient"},
                                   {&p.eye, "uEye"}})
            *field = glGetUniformLocation(p.program.id(), name);
    }
    fieldProgram_ = shaders::LinkProgram(kFieldVertex, kFieldFragment);
    fieldShape_ = glGetUniformLocation(fieldProgram_.id(), "uShoreShape");

    std::vector<Vec2> grid;
    grid.reserve((kAcross + 1) * (kAlong + 1));
    for (int j = 0; j <= kAlong; ++j)
        for (int i = 0; i <= kAcross; ++i)
            grid.push_back({float(i) / kAcross, float(j) / kAlong});
    std::vector<std::uint32_t> index;
    index.reserve(kAcross * kAlong * 6);
    for (int j = 0; j < kAlong; ++j)
        for (int i = 0; i < kAcross; ++i) {
            const std::uint32_t a = std::uint32_t(j * (kAcross + 1) + i), b = a + 1, c = a + kAcross + 1,
                                d = c + 1;
            for (std::uint32_t v : {a, c, b, b, c, d})
                index.push_back(v);
        }
    indexCount_ = GLsizei(index.size());
    vao_ = GlVertexArray::Make();
    glBindVertexArray(vao_.id());
    vertices_ = GlBuffer::Make();
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(grid.size() * sizeof(Vec2)), grid.data(), GL_STATIC_DRAW);
    FloatAttribute(0, 2, sizeof(Vec2), 0);
    indices_ = GlBuffer::Make();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(index.size() * sizeof(std::uint32_t)), index.data(),
                 GL_STATIC_DRAW);

    fieldVao_ = GlVertexArray::Make();
    glBindVertexArray(fieldVao_.id());
    fieldVertices_ = GlBuffer::Make();
    glBindBuffer(GL_ARRAY_BUFFER, fieldVertices_.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof fieldQuads_), nullptr, GL_STREAM_DRAW);
    FloatAttribute(0, 2, sizeof(FieldVertex), offsetof(FieldVertex, ndc));
    FloatAttribute(1, 2, sizeof(FieldVertex), offsetof(FieldVertex, point));
    FloatAttribute(2, 4, sizeof(FieldVertex), offsetof(FieldVertex, box));
    glBindVertexArray(0);

    field_ = MakeSmoothTexture(GL_RG8, kFieldSize, kFieldSize, GL_RG, nullptr);
    fieldTarget_ = GlFramebuffer::Make();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, fieldTarget_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, field_.id(), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    if (!complete) throw std::runtime_error("renderer: cannot draw the water's shore field");
}

int WaterPass::Prepare(const DrawList& frame) {
    const WaterFrame& w = frame.water;
    if (!w.present) return 0;
    const water::WaterBlock& block = w.block;
    const Vec2 low = w.min, high = w.min + w.size;
    const float reach = std::max(w.deepDistance, w.shoreWidth) + 0.5f;
    // The field spans every shore's box grown by what reaches past it, within the water, with square
    // texels; beyond it every pixel is deep.
    Vec2 from(1e30f), to(-1e30f);
    std::array<Vec4, water::WaterBlock::kShores> boxes{};
    for (int i = 0; i < block.shoreCount; ++i) {
        const Vec2 centre =
            packing::UnpackPair(block.shores[std::size_t(2 * i)], {low.x, high.x}, {low.y, high.y});
        const Vec2 half = packing::UnpackPair(block.shores[std::size_t(2 * i + 1)],
                                              water::WaterBlock::kShoreSizes, water::WaterBlock::kShoreSizes);
        boxes[std::size_t(i)] = {centre, half};
        from = glm::min(from, centre - half - reach);
        to = glm::max(to, centre + half + reach);
    }
    from = glm::max(from, low);
    to = glm::min(to, high);
    const float side = std::max({to.x - from.x, to.y - from.y, 1.0f});
    fieldRect_ = {from.x, from.y, 1 / side, 1 / side};
    int count = 0;
    for (int i = 0; i < block.shoreCount; ++i) {
        const Vec4 box = boxes[std::size_t(i)];
        const Vec2 c(box.x, box.y), h = Vec2(box.z, box.w) + reach;
        const Vec2 corners[4] = {c - h, {c.x + h.x, c.y - h.y}, c + h, {c.x - h.x, c.y + h.y}};
        for (int k : {0, 1, 2, 0, 2, 3}) {
            const Vec2 p = corners[k];
            fieldQuads_[std::size_t(count++)] = {(p - from) / side * 2.0f - 1.0f, p, box};
        }
    }

    GLint bound = 0, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, fieldTarget_.id());
    glViewport(0, 0, kFieldSize, kFieldSize);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    int draws = 0;
    if (count > 0) {
        glUseProgram(fieldProgram_.id());
        glUniform2f(fieldShape_, std::max(w.shoreWidth, 1e-4f), std::max(w.deepDistance, 1e-4f));
        glBindVertexArray(fieldVao_.id());
        glBindBuffer(GL_ARRAY_BUFFER, fieldVertices_.id());
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(std::size_t(count) * sizeof(FieldVertex)),
                        fieldQuads_.data());
        glEnable(GL_BLEND);
        glBlendEquation(GL_MIN);
        glDrawArrays(GL_TRIANGLES, 0, count);
        glBlendEquation(GL_FUNC_ADD);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
        draws = 1;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return draws;
}

int WaterPass::Draw(const DrawList& frame, const Look& look) {
    const WaterFrame& w = frame.water;
    if (!w.present) return 0;
    // The live ripples first, so the pixels stop at the last of them.
    int live = 0;
    liveRipples_.fill(0);
    for (std::size_t slot = 0; slot < water::RippleSlots::kCapacity; ++slot)
        if (w.block.ripples[2 * slot + 1] >> 16) {
            liveRipples_[std::size_t(2 * live)] = w.block.ripples[2 * slot];
            liveRipples_[std::size_t(2 * live + 1)] = w.block.ripples[2 * slot + 1];
            ++live;
        }
    const WaterProgram& p = programs_[live > 0];
    glUseProgram(p.program.id());
    const glm::mat4 viewProjection = frame.projection * frame.view;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform4f(p.rect, w.min.x, w.min.y, w.size.x, w.size.y);
    glUniform1f(p.level, w.level);
    glUniform4fv(p.waves, 3, glm::value_ptr(w.waves[0]));
    glUniform4fv(p.phases, 1, w.block.wavePhases.data());
    glUniform4uiv(p.ripples, 4, liveRipples_.data());
    glUniform1i(p.rippleCount, live);
    glUniform4f(p.rippleShape, w.rippleShape.x, w.rippleShape.y, w.rippleShape.z, w.rippleShape.w);
    for (auto [at, c] : {std::pair{p.shallow, w.shallow}, {p.deep, w.deep}, {p.foam, w.foam}})
        glUniform4f(at, c.r, c.g, c.b, c.a);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, field_.id());
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(p.fieldTexture, 1);
    glUniform4f(p.fieldAt, fieldRect_.x, fieldRect_.y, fieldRect_.z, fieldRect_.w);
    const Vec3 toLight = -glm::normalize(look.lightDirection);
    glUniform3f(p.toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(p.lightColor, look.lightColor.r, look.lightColor.g, look.lightColor.b);
    glUniform1f(p.ambient, look.ambient);
    glUniform3f(p.eye, frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
    glBindVertexArray(vao_.id());
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    return 1;
}

} // namespace platform::render
