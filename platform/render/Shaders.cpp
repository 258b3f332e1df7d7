#include "platform/render/Shaders.h"

#include "platform/render/ShaderConstants.h"

#include <stdexcept>
#include <string>

namespace platform::render::shaders {

namespace {

// Throws GL's log when a shader did not compile or a program did not link: `status` and `getLog` are the
// shader's or the program's own query.
void Require(GLuint object, GLenum status, void (*getStatus)(GLuint, GLenum, GLint*),
             void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*), const char* failure) {
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok) return;
    char log[2048] = {};
    getLog(object, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("renderer: ") + failure + ": " + log);
}

#define NUMROLL_GLSL_PATTERN(name, value) "#define PATTERN_" #name " " #value "\n"
#define NUMROLL_GLSL_QUAD(name, value) "#define QUAD_" #name " " #value "\n"

// Every stage of every program opens with the same GLSL ES 3.00 lines, the desktop's and WebGL2's, and
// the numbers it shares with the C++ side.
constexpr const char* kPreamble =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n" NUMROLL_SURFACE_PATTERNS(
        NUMROLL_GLSL_PATTERN) NUMROLL_QUAD_KINDS(NUMROLL_GLSL_QUAD);

// What every stage may use: the light a lit surface takes, and Blinn-Phong's highlight.
constexpr const char* kFunctions = R"(// The light on a surface facing `n` (unit): the ambient, and the rest
// half wrapped round it, half as it falls.
vec3 diffuseLight(vec3 n, vec3 toLight, vec3 lightColor, float ambient) {
    float nl = dot(n, toLight);
    return ambient + (1.0 - ambient) * mix(0.5 + 0.5 * nl, max(nl, 0.0), 0.5) * lightColor;
}

// x^(16 q) for x in [0, 1] as (1 - q (1 - x))^16, a few products in place of pow's logarithm and
// exponential: within 0.018 of it for 16 q from 8 to 32, and within 0.009 from 12 up (the highlights
// below that are faint, their strength 0.1 to 0.3).
float power16(float x, float q) {
    float e = max(1.0 - q * (1.0 - x), 0.0);
    e *= e;
    e *= e;
    e *= e;
    return e * e;
}

// Blinn-Phong's highlight (n·h)^p with h halfway between the light l and the eye v (all three unit), from
// `nlv` = max(n·l + n·v, 0) and `lv` = l·v, `specular` holding p / 32 and the strength: (n·h)² =
// (n·l + n·v)² / (2 + 2 l·v) without normalising h, and (n·h)^p = ((n·h)²)^(16 p / 32).
float highlightOf(float nlv, float lv, vec2 specular) {
    return power16(nlv * nlv / max(2.0 + 2.0 * lv, 1e-6), specular.x) * specular.y;
}

float highlight(vec3 n, vec3 l, vec3 v, vec2 specular) {
    return highlightOf(max(dot(n, l) + dot(n, v), 0.0), dot(l, v), specular);
}
)";

GlShader Compile(GLenum kind, const std::string& defines, const char* library, const char* source) {
    GlShader shader(glCreateShader(kind));
    const char* parts[] = {kPreamble, defines.c_str(), kFunctions, library, source};
    glShaderSource(shader.id(), 5, parts, nullptr);
    glCompileShader(shader.id());
    Require(shader.id(), GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "a shader does not compile");
    return shader;
}

} // namespace

GlProgram LinkProgram(const char* vertex, const char* fragment, const std::string& defines,
                      const char* fragmentLibrary) {
    GlProgram program = GlProgram::Make();
    const GlShader vs = Compile(GL_VERTEX_SHADER, defines, "", vertex),
                   fs = Compile(GL_FRAGMENT_SHADER, defines, fragmentLibrary, fragment);
    glAttachShader(program.id(), vs.id());
    glAttachShader(program.id(), fs.id());
    glLinkProgram(program.id());
    glDetachShader(program.id(), vs.id());
    glDetachShader(program.id(), fs.id());
    Require(program.id(), GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "a program does not link");
    return program;
}

const char* const kPatterns = R"(#ifndef PATTERN
#define PATTERN PATTERN_Plain
#endif
vec3 hue(float h) {
    return clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
}

float hash(vec2 cell) {
    return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}

// The share of a line `width` wide at a distance `d` from its middle, softened over as much again.
float line(float d, float width) {
    return 1.0 - smoothstep(width, 2.0 * width, d);
}

// How much of the accent colour a point of the surface takes: `uv` as the sphere mesh maps it, `p` the
// point in the mesh's own space (a ball's surface at radius 0.5). Each program is made for one PATTERN,
// so a pixel works out its own pattern and no other.
float pattern(vec2 uv, vec3 p) {
#if PATTERN == PATTERN_Stripes
    return step(0.5, fract(uv.x * 12.0)); // round a ball pole to pole, across a bar
#elif PATTERN == PATTERN_Checker
    return mod(floor(uv.x * 12.0) + floor(uv.y * 6.0), 2.0);
#elif PATTERN == PATTERN_Dots
    vec3 c = fract(p * 3.2 + 0.5) - 0.5;
    return 1.0 - smoothstep(0.16, 0.2, length(c));
#elif PATTERN == PATTERN_Seams
    // A basketball's: two great circles and two rings, each ring crossed by one of them.
    vec3 n = normalize(p);
    float seam = min(min(abs(n.x), abs(n.y)), abs(abs(n.x) - 0.7));
    return line(seam, 0.025);
#elif PATTERN == PATTERN_Marble
    float v = sin(p.x * 14.0 + 3.0 * sin(p.y * 9.0) + 2.0 * sin(p.z * 11.0));
    return smoothstep(0.75, 0.95, v);
#elif PATTERN == PATTERN_Cracks
    vec2 c = uv - vec2(0.45, 0.55);
    float a = atan(c.y, c.x);
    float r = length(c);
    float rays = abs(fract(a * 1.4 + 0.08 * sin(r * 40.0)) - 0.5);
    float ring = abs(fract(r * 5.0) - 0.5);
    return max(1.0 - smoothstep(0.015, 0.04, rays * r * 6.0), (1.0 - smoothstep(0.02, 0.05, ring)) * step(r, 0.5));
#elif PATTERN == PATTERN_Bands
    // A gas giant's: bands of uneven width, their edges rippled.
    float y = uv.y * 9.0 + 0.6 * sin(uv.y * 23.0) + 0.04 * sin(uv.x * 37.7);
    return smoothstep(0.3, 0.4, abs(fract(y) - 0.5)) * (0.6 + 0.4 * sin(uv.y * 17.0));
#elif PATTERN == PATTERN_Glints
    // Glass: two slanted reflections across the pane and a thin rim that catches the light.
    float slant = uv.x + 0.6 * uv.y;
    float streaks = max(1.0 - smoothstep(0.02, 0.05, abs(slant - 0.45)),
                        1.0 - smoothstep(0.008, 0.02, abs(slant - 0.58)));
    vec2 e = min(uv, 1.0 - uv);
    float rim = 1.0 - smoothstep(0.015, 0.03, min(e.x, e.y));
    return max(streaks * 0.8, rim);
#elif PATTERN == PATTERN_Tips
    return 1.0 - step(0.09, uv.y) * step(uv.y, 0.91); // both ends of a bar (a magnet's poles)
#elif PATTERN == PATTERN_Patches
    // A football's twelve dark patches, where an icosahedron's corners meet the ball.
    vec3 n = normalize(p);
    const float g = 1.618034;
    vec3 corners[6] = vec3[6](vec3(0.0, 1.0, g), vec3(0.0, -1.0, g), vec3(1.0, g, 0.0), vec3(-1.0, g, 0.0),
                              vec3(g, 0.0, 1.0), vec3(-g, 0.0, 1.0));
    float nearest = 0.0;
    for (int i = 0; i < 6; ++i) nearest = max(nearest, abs(dot(n, corners[i])) / 1.902113);
    return smoothstep(0.93, 0.945, nearest);
#elif PATTERN == PATTERN_Curve
    // A tennis ball's one seam, swinging up and down twice round it.
    vec3 n = normalize(p);
    return line(abs(n.x - (n.y * n.y - n.z * n.z)) / 1.6, 0.045);
#elif PATTERN == PATTERN_Tiles
    // Mirror tiles: each of its own shade, between dark joints.
    vec2 grid = vec2(uv.x * 24.0, uv.y * 12.0);
    vec2 f = abs(fract(grid) - 0.5);
    float joint = 1.0 - smoothstep(0.40, 0.46, max(f.x, f.y));
    return mix(1.0, 0.6 * hash(floor(grid)), joint);
#else
    return 0.0;
#endif
}

// A surface colour: the main colour with its pattern in the accent (or, for a rainbow, its hues); a
// plain surface is its colour.
vec4 paint(vec4 color, vec4 accent, vec2 uv, vec3 p) {
#if PATTERN == PATTERN_Plain
    return color;
#elif PATTERN == PATTERN_Rainbow
    return vec4(color.rgb * hue(uv.y + 0.15 * uv.x), color.a);
#else
    return mix(color, vec4(accent.rgb, max(color.a, accent.a)), pattern(uv, p));
#endif
}
)";

// The normal goes through the cofactors of the model's 3 × 3 part: its inverse transpose times its
// determinant, the same direction without an inverse per vertex. Under a mirroring matrix it points in,
// and the triangles' winding turns too, so the fragment stage's turn for faces seen from behind points it
// out again. A box's faces are flat, so a face's normal (towards the side the eye is on) and its light are
// worked out here, once per face, with the point's place in the face's plane in metres for its edges. The
// way to the eye is then the eye's height over the face (the same all over it) and its way along the
// face: the eye's foot less the point's place, linear across the face, so a pixel gets what its highlight
// needs from two interpolated numbers.
const char* const kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec4 uColor;
uniform vec4 uAccent;
uniform vec2 uSpecular; // power / 32, and strength
flat out vec4 vColor;
flat out vec4 vAccent;
#ifdef EDGES
flat out vec3 vLight;
flat out vec2 vHalf; // half the face's size each way, metres
out vec2 vAcross;    // from the face's middle along its two axes, metres
flat out vec2 vFoot; // the eye's foot on the face's plane, on the same axes
flat out vec4 vFace; // the eye's height h over the face, h², h (l·n), n·l (n towards the eye)
flat out vec3 vAlong; // l along the face's two axes, and twice the cosine between them
flat out vec4 vShine; // the highlight's colour at its strength, and its power / 32
#else
out vec3 vToEye; // unnormalised, so linear across a triangle
out vec3 vNormal;
flat out vec4 vToLight;    // and the ambient light
flat out vec3 vLightColor;
flat out vec2 vSpecular;
#endif
out vec2 vUv;
out vec3 vLocal;
void main() {
    vColor = uColor;
    vAccent = uAccent;
    vec4 world = aModel * vec4(aPosition, 1.0);
    mat3 m = mat3(aModel);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 normal = cofactors * aNormal;
    vec3 w = uEye - world.xyz;
#ifdef EDGES
    vec3 n = normalize(normal);
    n = dot(n, w) < 0.0 ? -n : n;
    vLight = diffuseLight(n, uToLight, uLightColor, uAmbient);
    vec3 axis = abs(aNormal);
    vec3 a = axis.x > 0.5 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 b = axis.z > 0.5 ? vec3(0.0, 1.0, 0.0) : vec3(0.0, 0.0, 1.0);
    vec3 ma = m * a, mb = m * b;
    vec2 size = vec2(length(ma), length(mb));
    vHalf = 0.5 * size;
    vAcross = vec2(dot(aPosition, a), dot(aPosition, b)) * size;
    // The way to the eye w = h n + f.x u + f.y v on the face's unit axes u, v (at right angles to n, not
    // always to each other): f solves [1 c; c 1] f = (u·w, v·w).
    vec3 u = ma / size.x, v = mb / size.y;
    float h = dot(n, w), c = dot(u, v);
    vec2 along = vec2(dot(u, w), dot(v, w));
    vFoot = vAcross + (along - c * along.yx) / (1.0 - c * c);
    vFace = vec4(h, h * h, h * dot(uToLight, n), dot(n, uToLight));
    vAlong = vec3(dot(uToLight, u), dot(uToLight, v), 2.0 * c);
    vShine = vec4(uLightColor * uSpecular.y, uSpecular.x);
#else
    vToEye = w;
    vNormal = normal;
    vToLight = vec4(uToLight, uAmbient);
    vLightColor = uLightColor;
    vSpecular = uSpecular;
#endif
    vUv = aUv;
    vLocal = aPosition;
    gl_Position = uViewProjection * world;
}
)";

// Made for one PATTERN; EDGES darkens the edges of a box, SEE_THROUGH lets glass catch the light at its
// rim (fresnel) and where it shines. It reads no uniforms: what a draw sets comes in as flat inputs from
// the vertex stage, as a uniform read in this stage costs every pixel more on llvmpipe than the
// interpolation of a flat input (measured: a dozen instructions a pixel for each uniform).
const char* const kMeshFragment = R"(flat in vec4 vColor;
flat in vec4 vAccent;
#ifdef EDGES
flat in vec3 vLight;
flat in vec2 vHalf;
in vec2 vAcross;
flat in vec2 vFoot;
flat in vec4 vFace;
flat in vec3 vAlong;
flat in vec4 vShine;
#else
in vec3 vToEye;
in vec3 vNormal;
flat in vec4 vToLight;
flat in vec3 vLightColor;
flat in vec2 vSpecular;
#endif
in vec2 vUv;
in vec3 vLocal;
out vec4 fragColor;

void main() {
#ifdef EDGES
    vec3 light = vLight;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = diffuseLight(n, vToLight.xyz, vLightColor, vToLight.w);
#endif
    vec4 base = paint(vColor, vAccent, vUv, vLocal);
#ifdef EDGES
    // Edges of a box: a point near another face, measured in metres.
    vec2 d = vHalf - abs(vAcross);
    base.rgb *= mix(vec3(0.45, 0.5, 0.62), vec3(1.0), smoothstep(0.06, 0.1, min(d.x, d.y)));
    // The eye from the pixel: along the face, and its length's inverse.
    vec2 f = vFoot - vAcross;
    float toEye = inversesqrt(vFace.y + dot(f, f) + vAlong.z * f.x * f.y);
    float nlv = max(vFace.w + vFace.x * toEye, 0.0);
    vec3 shine = highlightOf(nlv, (vFace.z + dot(f, vAlong.xy)) * toEye, vec2(vShine.w, 1.0)) * vShine.rgb;
#else
    vec3 v = vToEye * inversesqrt(dot(vToEye, vToEye));
    float specular = highlight(n, vToLight.xyz, v, vSpecular);
    vec3 shine = specular * vLightColor;
#endif
    vec3 lit = base.rgb * light + shine;
    float alpha = base.a;
#ifdef SEE_THROUGH
    if (alpha < 0.999) {
        float rim = 1.0 - max(dot(n, v), 0.0);
        alpha = clamp(alpha + rim * rim * rim * 0.5 + specular * 0.5, 0.0, 1.0);
    }
#endif
    fragColor = vec4(lit, alpha);
}
)";

// A blob shadow: a disc, dark at its middle and fading out to its rim.
const char* const kShadowVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec4 uShadow;
out float vRadius;
flat out vec4 vShadow;
void main() {
    vRadius = aUv.x;
    vShadow = uShadow;
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

const char* const kShadowFragment = R"(in float vRadius;
flat in vec4 vShadow;
out vec4 fragColor;
void main() {
    fragColor = vec4(vShadow.rgb, vShadow.a * (1.0 - smoothstep(0.25, 1.0, vRadius)));
}
)";

// The sky lies on the far plane and is drawn after what is opaque, so only the pixels it shows are
// shaded. It is a grid over the screen whose corners work out what changes slowly across it: the way from
// the eye (linear across the screen), the gradient's colour, the clouds' waves before their soft edges
// and the nearness to the sun; a pixel takes them interpolated and only shapes the edges. CLEAR draws the
// gradient alone, for a frame whose corners see neither clouds nor the sun. The clouds'
// sines of the azimuth a come from the powers of the unit complex number e^(ia) (their imaginary parts
// are sin(5a) and sin(11a)), a few products in place of an arctangent and two sines.
const char* const kSkyVertex = R"(layout(location = 0) in vec2 aGrid;
uniform mat4 uInverseViewProjection;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec2 uTurn;      // cos and sin of the sky's rotation
uniform vec3 uToSun;
uniform vec4 uTint;
out vec3 vGradient;
out float vUp;
out float vWaves;
out float vSun;
flat out vec3 vTint;
vec2 times(vec2 a, vec2 b) {
    return vec2(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x);
}
void main() {
    vec2 ndc = aGrid * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = clamp(dir.y, -1.0, 1.0);
    vGradient = mix(uHorizon.rgb, uTop.rgb, smoothstep(-0.05, 0.6, up));
    vUp = up;
    vec2 e1 = times(vec2(dir.x, dir.z) / max(length(dir.xz), 1e-6), uTurn);
    vec2 e2 = times(e1, e1), e4 = times(e2, e2), e5 = times(e4, e1);
    vec2 e11 = times(times(e4, e4), times(e2, e1));
    const vec2 shift = vec2(0.267499, 0.963558); // e^(1.3i)
    vWaves = e5.y * 0.5 + times(e11, shift).y * 0.3 + sin(up * 25.0) * 0.35;
    vSun = max(dot(dir, uToSun), 0.0);
    vTint = uTint.rgb;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(in vec3 vGradient;
in float vUp;
in float vWaves;
in float vSun;
flat in vec3 vTint;
out vec4 fragColor;
void main() {
#ifdef CLEAR
    fragColor = vec4(vGradient * vTint, 1.0);
#else
    float cloud = smoothstep(0.35, 0.8, vWaves) * smoothstep(0.02, 0.12, vUp) * (1.0 - smoothstep(0.3, 0.55, vUp));
    vec3 sky = mix(vGradient, vec3(1.0), cloud * 0.7);
    float sun = power16(vSun, 150.0 / 16.0); // squared: the 300th power
    sky += vec3(1.0, 0.9, 0.7) * sun * sun;
    fragColor = vec4(sky * vTint, 1.0);
#endif
}
)";

// A quad's colour, shape and accent are the same at its four corners, so they come in flat.
const char* const kQuadVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aAccent;
uniform mat4 uTransform;
uniform vec4 uOutline;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vAccent;
flat out vec4 vOutline;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vAccent = aAccent;
    vOutline = uOutline;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Made for one of three kinds of quads: SHAPES (panels, circles and sparks), GLYPHS (text from the atlas)
// or BALLS (pictures of balls, for one PATTERN).
const char* const kQuadFragment =
    R"(// From the view to a pictured ball's own axes: its pole leans 30 degrees towards the viewer, and it is
// turned 25 degrees about the pole, so that no seam or band is seen edge on.
const mat3 kBallTurn = mat3(0.906308, 0.0, 0.422618, 0.211309, 0.866025, -0.453154, -0.365998, 0.5, 0.784886);
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vAccent;
flat in vec4 vOutline;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
#if defined(GLYPHS)
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d), 0.01);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = 0.5 - vShape.y;
    float outline = smoothstep(edge - w, edge + w, d) * vOutline.a;
    vec3 rgb = mix(vOutline.rgb, vColor.rgb, fill);
    float a = max(fill * vColor.a, outline * vColor.a);
    fragColor = vec4(rgb, a);
#elif defined(BALLS)
    // A sphere lit from the upper left: its normal from the point on the disc, a soft rim and a glint.
    vec2 p = (vUv - 0.5) * 2.0;
    float d = length(p);
    float w = max(fwidth(d), 0.001);
    vec3 n = vec3(p, sqrt(max(1.0 - d * d, 0.0)));
    vec3 l = normalize(vec3(-0.45, 0.6, 0.66));
    float light = 0.55 + 0.45 * max(dot(n, l), 0.0);
    float glint = pow(max(dot(n, normalize(l + vec3(0.0, 0.0, 1.0))), 0.0), 40.0);
    // The ball's own point under the pixel, with u and v as the sphere mesh maps them.
    vec3 s = kBallTurn * n;
    vec2 uv = vec2(fract(atan(s.z, s.x) / 6.2831853 + 1.0), acos(clamp(-s.y, -1.0, 1.0)) / 3.1415927);
    vec4 surface = paint(vColor, vAccent, uv, 0.5 * s);
    vec3 rgb = surface.rgb * light * mix(0.8, 1.0, n.z) + vec3(mix(0.4, 1.0, vShape.z) * glint);
    fragColor = vec4(rgb, surface.a * (1.0 - smoothstep(1.0 - w, 1.0, d)));
#else
    int kind = int(vShape.x + 0.5);
    if (kind == QUAD_Circle) {
        float d = length(vUv - 0.5) * 2.0;
        float w = max(fwidth(d), 0.001);
        fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(1.0 - w, 1.0, d)));
        return;
    }
    if (kind == QUAD_Spark) {
        float d = length(vUv - 0.5) * 2.0;
        float glow = clamp(1.0 - d, 0.0, 1.0);
        fragColor = vec4(mix(vColor.rgb, vec3(1.0), glow * glow * 0.6), vColor.a * glow);
        return;
    }
    vec2 size = vShape.zw;
    float r = vShape.y;
    vec2 p = abs(vUv * size - 0.5 * size) - (0.5 * size - vec2(r));
    float d = length(max(p, 0.0)) + min(max(p.x, p.y), 0.0) - r;
    float w = max(fwidth(d), 0.001);
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(-w, w, d)));
#endif
}
)";

} // namespace platform::render::shaders
