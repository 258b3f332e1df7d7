/*
 * Draws one frame's water in up to three draw calls from three builds of the same shader pair:
 * open water, shores, and shores with rings. The constructor needs a current GL context and makes
 * the programs, vertex arrays and buffers that later frames reuse. Draw packs the live ripples,
 * uploads the frame's cells, draws the ring cells and then the shore cells as instances, and fills
 * in the rest with the grid. Each draw needs its vertex array bound and Use called first, since
 * Use selects the program and fills its uniforms. The cell list must hold its ring cells first,
 * because Draw splits it by count alone.
 */
#include "platform/render/WaterPass.h"

#include "platform/render/Shaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <cstdint>

namespace platform::render {

namespace {

// The grid and the cells drawn on their own meet on the same depths, so both work out their corners by
// the same code from the same whole numbers of steps.
const char* const kWaterVertex =
    R"(layout(location = 0) in vec2 aCorner; // steps from the grid's first corner or the cell's
layout(location = 1) in vec2 aCell;   // a cell drawn on its own: its first corner (0 for the grid)
uniform mat4 uViewProjection;
uniform vec4 uRect;      // min x, min z, size x, size z
uniform vec2 uStep;      // a cell's size in x, z
uniform float uLevel;
uniform vec4 uWaves[3];  // direction x, z, amplitude, wave number
uniform vec4 uPhases;
uniform vec4 uDeep;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uEye;
invariant gl_Position;
out vec3 vWorld;
flat out vec4 vDeep; // and the ambient light
flat out vec3 vToLight;
flat out vec3 vLightColor;
flat out vec3 vEye;
#ifdef SHORES
uniform vec4 uShallow;
uniform vec4 uFoam;
uniform vec2 uShoreShape;
flat out vec3 vShallow;
flat out vec4 vFoam;
flat out vec2 vShoreShape;
layout(location = 2) in vec4 aShore0;
layout(location = 3) in vec4 aShore1;
layout(location = 4) in vec4 aShore2;
layout(location = 5) in vec4 aShore3;
flat out vec4 vShore0;
flat out vec4 vShore1;
flat out vec4 vShore2;
flat out vec4 vShore3;
#endif

void main() {
    vec2 p = uRect.xy + (aCell + aCorner) * uStep;
    float h = 0.0;
    for (int i = 0; i < 3; ++i)
        h += uWaves[i].z * sin(uWaves[i].w * dot(uWaves[i].xy, p) - uPhases[i]);
    vWorld = vec3(p.x, uLevel + h, p.y);
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
    vDeep = vec4(uDeep.rgb, uAmbient);
    vToLight = uToLight;
    vLightColor = uLightColor;
    vEye = uEye;
#ifdef SHORES
    vShallow = uShallow.rgb;
    vFoam = uFoam;
    vShoreShape = uShoreShape;
    vShore0 = aShore0;
    vShore1 = aShore1;
    vShore2 = aShore2;
    vShore3 = aShore3;
#endif
}
)";

// SHORES: the cell's shores tint the water shallow near them and draw a line of foam. RINGS: ripple rings
// are far finer than the grid's cells, so they are worked out per pixel: their height tilts the facet's
// normal and whitens the crests. The live ripples come first in uRipples. What a draw sets for every pixel
// comes in as flat inputs, as a uniform read per pixel costs more on llvmpipe.
const char* const kWaterFragment = R"(in vec3 vWorld;
flat in vec4 vDeep;
flat in vec3 vToLight;
flat in vec3 vLightColor;
flat in vec3 vEye;
out vec4 fragColor;

#ifdef SHORES
flat in vec4 vShore0; // centre x, z and half size of a shore that reaches the cell
flat in vec4 vShore1;
flat in vec4 vShore2;
flat in vec4 vShore3;
flat in vec3 vShallow;
flat in vec4 vFoam;
flat in vec2 vShoreShape; // 1 / the foam's width, 1 / the deep distance

// The square of the distance from the box (centre x, z and half size) to p.
float fromBox2(vec2 p, vec4 box) {
    vec2 out_ = max(abs(p - box.xy) - box.zw, 0.0);
    return dot(out_, out_);
}

// sin(x) within 0.0011: a parabola through the turn x lies in, and a correction by its square; a few
// products in place of the library's sine, for a wobble that is not seen to that precision.
float roughSine(float x) {
    float t = x * 0.15915494;
    t -= floor(t + 0.5);
    float y = 8.0 * t - 16.0 * t * abs(t);
    return y + 0.225 * (y * abs(y) - y);
}

// x: how far p is from the nearest shore over the deep distance; y: over the foam's width, its line
// broken up a little. Each at most 1.
vec2 shores(vec2 p) {
    float d = sqrt(min(min(fromBox2(p, vShore0), fromBox2(p, vShore1)), min(fromBox2(p, vShore2), fromBox2(p, vShore3))));
    float wobble = 0.15 * roughSine(p.x * 3.1 + p.y * 2.3) * roughSine(p.y * 4.7 - p.x * 1.3);
    return vec2(min(d * vShoreShape.y, 1.0), clamp(d * vShoreShape.x + wobble, 0.0, 1.0));
}
#endif

#ifdef RINGS
uniform vec4 uRect;
uniform uvec4 uRipples[4];
uniform int uRippleCount;
uniform vec4 uRippleShape; // speed, length, height, lifetime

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
#ifdef SHORES
    vec2 field = shores(vWorld.xz);
    vec3 water = mix(vShallow, vDeep.rgb, smoothstep(0.0, 1.0, field.x));
#else
    vec3 water = vDeep.rgb;
#endif
    vec3 toEye = normalize(vEye - vWorld);
    float lightNormal = dot(n, vToLight), eyeNormal = dot(n, toEye);
    float diffuse = max(lightNormal, 0.0);
    float f = 1.0 - max(eyeNormal, 0.0), f2 = f * f;
    float fresnel = f2 * f2;
    // The sun's reflection about n, towards the eye (reflect(-vToLight, n) . toEye), to the 60th power as
    // products: x^4 x^8 x^16 x^32.
    float g = max(2.0 * lightNormal * eyeNormal - dot(vToLight, toEye), 0.0);
    float g2 = g * g, g4 = g2 * g2, g8 = g4 * g4, g16 = g8 * g8;
    float glint = g4 * g8 * g16 * (g16 * g16);
    vec3 lit = water * (vDeep.w + (1.0 - vDeep.w) * diffuse) * vLightColor;
    lit = mix(lit, vec3(0.85, 0.93, 1.0), 0.35 * fresnel) + glint * vLightColor * 0.6;
#ifdef SHORES
    // A soft line of foam against the shore, and on the crests of ripples.
    float froth = 1.0 - smoothstep(0.0, 1.0, field.y);
#ifdef RINGS
    froth = max(froth, smoothstep(0.35, 0.9, rings.x));
#endif
    lit = mix(lit, vFoam.rgb, froth * vFoam.a);
#endif
    fragColor = vec4(lit, 1.0);
}
)";

// Indexed by Kind, so the order must follow the enumeration: kOpen, kShores, kRings. The rings
// build defines SHORES too, as a ring cell can also have shores and the shader whitens ripple
// crests inside its SHORES part.
constexpr const char* kDefines[] = {"", "#define SHORES\n", "#define SHORES\n#define RINGS\n"};

} // namespace

// Links the three programs and lays out two vertex arrays: one for the whole grid, one for a
// single cell drawn many times. Only the buffer of cells changes after this.
WaterPass::WaterPass() {
    for (int kind = 0; kind < kKinds; ++kind) {
        WaterProgram& p = programs_[std::size_t(kind)];
        p.program = shaders::LinkProgram(kWaterVertex, kWaterFragment, kDefines[kind]);
        // Each program is asked for the full list of names, even those its build leaves out. GL
        // answers -1 for a missing uniform and ignores a write to -1, so Use can set the same list
        // for each kind: the open build has no uFoam, and setting it there does nothing.
        for (auto [field, name] : {std::pair{&p.viewProjection, "uViewProjection"},
                                   {&p.rect, "uRect"},
                                   {&p.step, "uStep"},
                                   {&p.level, "uLevel"},
                                   {&p.waves, "uWaves"},
                                   {&p.phases, "uPhases"},
                                   {&p.ripples, "uRipples"},
                                   {&p.rippleCount, "uRippleCount"},
                                   {&p.rippleShape, "uRippleShape"},
                                   {&p.shoreShape, "uShoreShape"},
                                   {&p.shallow, "uShallow"},
                                   {&p.deep, "uDeep"},
                                   {&p.foam, "uFoam"},
                                   {&p.toLight, "uToLight"},
                                   {&p.lightColor, "uLightColor"},
                                   {&p.ambient, "uAmbient"},
                                   {&p.eye, "uEye"}})
            *field = glGetUniformLocation(p.program.id(), name);
    }

    const GridData grid = MakeWaterGrid();
    // Kept because the grid data is local to the constructor, while Draw needs the count each
    // frame.
    gridIndexCount_ = GLsizei(grid.indices.size());
    gridVao_ = GlVertexArray::Make();
    // The vertex array must be bound before the steps below, as it records the attribute layout
    // and the index buffer that are set while it is bound.
    glBindVertexArray(gridVao_.id());
    gridCorners_ = GlBuffer::Make();
    glBindBuffer(GL_ARRAY_BUFFER, gridCorners_.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(grid.points.size() * sizeof(Vec2)), grid.points.data(),
                 GL_STATIC_DRAW);
    // The grid feeds only attribute 0, the corner in steps. Attribute 1 stays disabled here, so
    // the shader reads the constant that Draw sets for it.
    FloatAttribute(0, 2, sizeof(Vec2), 0);
    gridIndices_ = GlBuffer::Make();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gridIndices_.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(grid.indices.size() * sizeof(std::uint16_t)),
                 grid.indices.data(), GL_STATIC_DRAW);

    cellVao_ = GlVertexArray::Make();
    glBindVertexArray(cellVao_.id());
    cellCorners_ = GlBuffer::Make();
    glBindBuffer(GL_ARRAY_BUFFER, cellCorners_.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof kWaterCellCorners), kWaterCellCorners.data(),
                 GL_STATIC_DRAW);
    FloatAttribute(0, 2, 0, 0);
    cellIndices_ = GlBuffer::Make();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cellIndices_.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(sizeof kWaterCellIndices), kWaterCellIndices.data(),
                 GL_STATIC_DRAW);
    cells_ = GlBuffer::Make();
    glBindBuffer(GL_ARRAY_BUFFER, cells_.id());
    // Room for each cell of the field, with no contents yet. Draw overwrites the front of it, so a
    // frame must not list more than kAcross * kAlong cells.
    glBufferData(GL_ARRAY_BUFFER,
                 GLsizeiptr(std::size_t(WaterCells::kAcross) * WaterCells::kAlong * sizeof(WaterCell)),
                 nullptr, GL_STREAM_DRAW);
    // Attribute 1 is the cell's first corner and the ones after it are its shores, which the
    // shader declares at 2 to 5. A divisor of 1 moves them on once per instance rather than per
    // vertex. Their pointers depend on the first cell drawn, so DrawCells sets them.
    for (GLuint a = 1; a <= 1 + WaterCell::kShores; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Unbound so that a later index buffer binding elsewhere cannot replace the one recorded in
    // the cell's vertex array.
    glBindVertexArray(0);
}

// Selects the program of this kind and fills its uniforms from the frame. Uniform values belong to
// a program, so each kind used in a frame has to be given them separately, and glUseProgram must
// come before the writes.
void WaterPass::Use(Kind kind, const DrawList& frame, const Look& look, int liveRipples) const {
    const WaterFrame& w = frame.water;
    const WaterProgram& p = programs_[std::size_t(kind)];
    glUseProgram(p.program.id());
    // The view applies first and the projection second, as the matrices act on a column vector
    // from the right. glm stores columns first, as GL expects, hence no transpose.
    const glm::mat4 viewProjection = frame.projection * frame.view;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform4f(p.rect, w.min.x, w.min.y, w.size.x, w.size.y);
    // Corner number kAcross lands on the far edge, since kAcross steps of size / kAcross make the
    // full size; the same holds along z.
    glUniform2f(p.step, w.size.x / float(WaterCells::kAcross), w.size.y / float(WaterCells::kAlong));
    glUniform1f(p.level, w.level);
    // Reads three vectors in a row starting at the first wave, so the waves must lie next to each
    // other in memory.
    glUniform4fv(p.waves, 3, glm::value_ptr(w.waves[0]));
    // The shader subtracts the phase inside the sine, so a growing phase moves a wave along its
    // direction. It reads the first three of the four phases, one per wave.
    glUniform4fv(p.phases, 1, w.block.wavePhases.data());
    // Four rows of four words carry eight ripples at two words each. All rows are sent, and the
    // count below decides how many the shader visits.
    glUniform4uiv(p.ripples, 4, liveRipples_.data());
    glUniform1i(p.rippleCount, liveRipples);
    // Speed, length, height and lifetime. A ring's radius is speed * age * lifetime with age from
    // 0 to 1: speed 2, lifetime 3 and age 0.5 put it 3 units out. The shader divides by the
    // length, so that must not be zero.
    glUniform4f(p.rippleShape, w.rippleShape.x, w.rippleShape.y, w.rippleShape.z, w.rippleShape.w);
    // Inverted here so that a pixel multiplies instead of dividing. A foam width of 0.5 gives 2,
    // so a pixel 0.25 from the shore gets 0.5 before the wobble. The lower bound keeps a width of
    // zero from dividing by zero.
    glUniform2f(p.shoreShape, 1 / std::max(w.shoreWidth, 1e-4f), 1 / std::max(w.deepDistance, 1e-4f));
    // Only the foam's alpha has an effect, as the strength of its blend; the shader takes just the
    // colour of the other two.
    for (auto [at, c] : {std::pair{p.shallow, w.shallow}, {p.deep, w.deep}, {p.foam, w.foam}})
        glUniform4f(at, c.r, c.g, c.b, c.a);
    // The look's direction runs from the light to the scene and the shader wants the way back, at
    // unit length for its dot products. The direction must not be zero, as it could not be
    // normalised.
    const Vec3 toLight = -glm::normalize(look.lightDirection);
    glUniform3f(p.toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(p.lightColor, look.lightColor.r, look.lightColor.g, look.lightColor.b);
    glUniform1f(p.ambient, look.ambient);
    glUniform3f(p.eye, frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
}

// Draws `count` instances starting at cell `first`. The start is reached by moving the attribute
// pointers: first = 3 shifts each by three whole cells, and the shader's first instance then reads
// cell 3. The cell's vertex array must be bound, as it stores these pointers.
void WaterPass::DrawCells(std::size_t first, std::size_t count) const {
    // glVertexAttribPointer ties an attribute to the buffer bound at that moment, so this has to
    // come first.
    glBindBuffer(GL_ARRAY_BUFFER, cells_.id());
    const std::size_t at = first * sizeof(WaterCell);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(WaterCell), BufferOffset(at));
    for (GLuint k = 0; k < WaterCell::kShores; ++k)
        glVertexAttribPointer(2 + k, 4, GL_FLOAT, GL_FALSE, sizeof(WaterCell),
                              BufferOffset(at + offsetof(WaterCell, shores) + k * sizeof(Vec4)));
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(kWaterCellIndices.size()), GL_UNSIGNED_SHORT, nullptr,
                            GLsizei(count));
}

// Returns 0 without touching GL when the frame has no water, otherwise 1 to 3: the grid is drawn
// in any case, the two groups of cells only when they are not empty.
int WaterPass::Draw(const DrawList& frame, const Look& look) {
    const WaterFrame& w = frame.water;
    if (!w.present) return 0;
    // The live ripples first, so the pixels stop at the last of them.
    int live = 0;
    // Clears last frame's ripples, so the entries past the live ones are zero rather than stale.
    liveRipples_.fill(0);
    // A slot is two words: the packed position, then age in the low 16 bits and strength in the
    // high 16. Strength 0 marks a slot with nothing to show. If only slots 1 and 3 are live, they
    // move to places 0 and 1 and the count is 2.
    for (std::size_t slot = 0; slot < water::RippleSlots::kCapacity; ++slot)
        if (w.block.ripples[2 * slot + 1] >> 16) {
            liveRipples_[std::size_t(2 * live)] = w.block.ripples[2 * slot];
            liveRipples_[std::size_t(2 * live + 1)] = w.block.ripples[2 * slot + 1];
            ++live;
        }
    int draws = 0;
    const std::vector<WaterCell>& cells = w.cells.cells();
    const std::size_t ringCells = std::size_t(w.cells.ringCells());
    if (!cells.empty()) {
        glBindVertexArray(cellVao_.id());
        glBindBuffer(GL_ARRAY_BUFFER, cells_.id());
        // Both groups go up in one upload; the draws below then read different ranges of it.
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(cells.size() * sizeof(WaterCell)), cells.data());
        if (ringCells > 0) {
            Use(kRings, frame, look, live);
            DrawCells(0, ringCells);
            ++draws;
        }
        // The rest of the list needs shores alone. With 10 cells of which 3 have rings, the first
        // draw covers cells 0 to 2 and this one 3 to 9.
        if (cells.size() > ringCells) {
            Use(kShores, frame, look, live);
            DrawCells(ringCells, cells.size() - ringCells);
            ++draws;
        }
    }
    // Open water everywhere else: on the cells just drawn the grid's depth is the same and fails the test,
    // pushed back by a step of the depth buffer in case a GL works out the same corner a rounding apart.
    Use(kOpen, frame, look, live);
    glBindVertexArray(gridVao_.id());
    // The value for a disabled attribute belongs to the context and not to the vertex array, so it
    // is set again before each grid draw. Zero makes the shader count steps from the rectangle's
    // first corner.
    glVertexAttrib2f(1, 0, 0);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // A factor of 0 leaves the slope out, so the push is the same small constant for each
    // triangle.
    glPolygonOffset(0, 1);
    glDrawElements(GL_TRIANGLES, gridIndexCount_, GL_UNSIGNED_SHORT, nullptr);
    // Later drawing finds the offset off and the depth test at GL_LEQUAL, whatever was set before;
    // the old state is not read back.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_LEQUAL);
    return draws + 1;
}

} // namespace platform::render
