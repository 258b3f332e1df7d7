#include "platform/render/WaterPass.h"

#include "platform/render/Shaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstdint>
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

// Ripple rings are far finer than the grid's cells, so they are worked out per pixel: their height
// tilts the wave normal and whitens the crests.
const char* const kWaterFragment = R"(in vec3 vWorld;
uniform vec4 uRect;
uniform uvec4 uRipples[4];
uniform vec4 uRippleShape; // speed, length, height, lifetime
uniform vec4 uShallow;
uniform vec4 uDeep;
uniform vec4 uFoam;
uniform vec4 uShores[16];
uniform int uShoreCount;
uniform vec2 uShoreShape; // foam width, deep distance
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uEye;
out vec4 fragColor;

vec2 unpackPair(float f, vec2 low, vec2 span) {
    float hi = floor(f / 4096.0);
    return low + vec2(hi, f - hi * 4096.0) / 4095.0 * span;
}

// Distance from p to the nearest thing standing in the water (0 inside its footprint).
float shoreDistance(vec2 p) {
    float nearest = 1e6;
    for (int i = 0; i < 32; ++i) {
        if (i >= uShoreCount) break;
        vec4 row = uShores[i / 2];
        vec2 pair = (i % 2 == 0) ? row.xy : row.zw;
        vec2 centre = unpackPair(pair.x, uRect.xy, uRect.zw);
        vec2 halfSize = unpackPair(pair.y, vec2(0.0), vec2(8.0));
        vec2 d = max(abs(p - centre) - halfSize, 0.0);
        nearest = min(nearest, length(d));
    }
    return nearest;
}

// The rings of every live ripple at p: x their height over a full-strength ring's, yz the slope of
// their height along x and z.
vec3 ripples(vec2 p) {
    vec3 sum = vec3(0.0);
    float k = 6.2831853 / uRippleShape.y;
    float spread = 2.0 * uRippleShape.y * uRippleShape.y;
    for (int s = 0; s < 8; ++s) {
        uvec4 row = uRipples[s / 2];
        vec2 ageAndStrength = unpackUnorm2x16((s % 2 == 0) ? row.y : row.w);
        if (ageAndStrength.y == 0.0) continue;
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

void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (n.y < 0.0) n = -n;
    vec3 rings = ripples(vWorld.xz);
    n = normalize(n + vec3(-rings.y, 0.0, -rings.z));
    vec4 shallow = uShallow, deep = uDeep, foam = uFoam;
    float d = shoreDistance(vWorld.xz);
    vec3 water = mix(shallow.rgb, deep.rgb, smoothstep(0.0, uShoreShape.y, d));
    vec3 toEye = normalize(uEye - vWorld);
    vec3 toLight = normalize(-uLightDirection);
    float diffuse = max(dot(n, toLight), 0.0);
    float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 4.0);
    float glint = pow(max(dot(reflect(-toLight, n), toEye), 0.0), 60.0);
    vec3 lit = water * (uAmbient + (1.0 - uAmbient) * diffuse) * uLightColor;
    lit = mix(lit, vec3(0.85, 0.93, 1.0), 0.35 * fresnel) + glint * uLightColor * 0.6;
    // A soft line of foam against the shore, broken up a little, and on the crests of ripples.
    float wobble = 0.15 * sin(vWorld.x * 3.1 + vWorld.z * 2.3) * sin(vWorld.z * 4.7 - vWorld.x * 1.3);
    float edge = 1.0 - smoothstep(0.0, uShoreShape.x, d + wobble * uShoreShape.x);
    float froth = clamp(max(edge, smoothstep(0.35, 0.9, rings.x)), 0.0, 1.0);
    fragColor = vec4(mix(lit, foam.rgb, froth * foam.a), 1.0);
}
)";

} // namespace

WaterPass::WaterPass() {
    program_ = shaders::LinkProgram(kWaterVertex, kWaterFragment);
    for (auto [field, name] : {std::pair{&viewProjection_, "uViewProjection"},
                               {&rect_, "uRect"},
                               {&level_, "uLevel"},
                               {&waves_, "uWaves"},
                               {&phases_, "uPhases"},
                               {&ripples_, "uRipples"},
                               {&rippleShape_, "uRippleShape"},
                               {&shallow_, "uShallow"},
                               {&deep_, "uDeep"},
                               {&foam_, "uFoam"},
                               {&shores_, "uShores"},
                               {&shoreCount_, "uShoreCount"},
                               {&shoreShape_, "uShoreShape"},
                               {&lightDirection_, "uLightDirection"},
                               {&lightColor_, "uLightColor"},
                               {&ambient_, "uAmbient"},
                               {&eye_, "uEye"}})
        *field = glGetUniformLocation(program_, name);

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
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(grid.size() * sizeof(Vec2)), grid.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(index.size() * sizeof(std::uint32_t)), index.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

WaterPass::~WaterPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteProgram(program_);
}

int WaterPass::Draw(const DrawList& frame, const Look& look) {
    const WaterFrame& w = frame.water;
    if (!w.present) return 0;
    glUseProgram(program_);
    const glm::mat4 viewProjection = frame.projection * frame.view;
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform4f(rect_, w.min.x, w.min.y, w.size.x, w.size.y);
    glUniform1f(level_, w.level);
    glUniform4fv(waves_, 3, glm::value_ptr(w.waves[0]));
    glUniform4fv(phases_, 1, w.block.wavePhases.data());
    glUniform4uiv(ripples_, 4, w.block.ripples.data());
    glUniform4f(rippleShape_, w.rippleShape.x, w.rippleShape.y, w.rippleShape.z, w.rippleShape.w);
    for (auto [at, c] : {std::pair{shallow_, w.shallow}, {deep_, w.deep}, {foam_, w.foam}})
        glUniform4f(at, c.r, c.g, c.b, c.a);
    glUniform4fv(shores_, 16, w.block.shores.data());
    glUniform1i(shoreCount_, w.block.shoreCount);
    glUniform2f(shoreShape_, w.shoreWidth, w.deepDistance);
    glUniform3f(lightDirection_, look.lightDirection.x, look.lightDirection.y, look.lightDirection.z);
    glUniform3f(lightColor_, look.lightColor.r, look.lightColor.g, look.lightColor.b);
    glUniform1f(ambient_, look.ambient);
    glUniform3f(eye_, frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    return 1;
}

} // namespace platform::render
