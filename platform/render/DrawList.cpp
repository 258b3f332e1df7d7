#include "platform/render/DrawList.h"

#include "platform/water/SplashDroplets.h"
#include "platform/water/WaterSurface.h"
#include "platform/water/WaterWorld.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/ActiveSet.h"
#include "platform/core/DrawnPoses.h"
#include "platform/core/PictureHold.h"
#include "platform/core/Visuals.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace platform::render {

namespace {

constexpr float kLabelHeight = 0.5f;   // of a label, as a fraction of the object's smaller side
constexpr float kLabelMaxWidth = 0.9f; // of the object's width
constexpr float kUiTextOutline = 0.3f; // outline of UI text, in the field's spread
constexpr float kLabelOutline = 0.35f;
constexpr float kShadowLift = 0.02f;   // above the ball's lowest point, against z-fighting
constexpr float kShadowSize = 0.9f;    // of the ball's diameter
constexpr float kCornerRadius = 0.18f; // of a round sprite's smaller side
constexpr float kMaxCornerRadius = 40; // screen pixels: a large panel keeps the corners of a button
constexpr float kUiBurstUnit = 0.1f;   // a UI burst's metre, of its element's smaller side
constexpr float kLineHeight = 1.15f;   // em
constexpr float kLabelLift = 1.06f;    // of the surface's reach: clear of a skin drawn just outside

Vec4 ToVec4(Color c) {
    return {c.r, c.g, c.b, c.a};
}
Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
Vec3 Column(const glm::mat4& m, int i) {
    return Vec3(m[i]);
}

// A small deterministic hash for particle directions: the same burst looks the same every time.
float Hash(int i, int salt) {
    std::uint32_t h = std::uint32_t(i) * 747796405u + std::uint32_t(salt) * 2891336453u;
    h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
    h = (h >> 22u) ^ h;
    return float(h & 0xFFFFu) / 65535.0f;
}

// Spark i of a burst `age` seconds after it started: where it has flown from the burst's centre, its
// half-size and its colour (fading out).
struct Spark {
    Vec3 offset;
    float size;
    Vec4 color;
};
Spark SparkOf(const BurstLook& look, int i, float age) {
    const float t = age / look.seconds;
    const float yaw = Hash(i, 1) * 6.2831853f, pitch = 0.2f + 1.1f * Hash(i, 2);
    const Vec3 dir{std::cos(yaw) * std::cos(pitch), std::sin(pitch), std::sin(yaw) * std::cos(pitch)};
    const float speed = look.speed * (0.5f + Hash(i, 3));
    Vec4 color = ToVec4(look.color);
    color.w *= 1 - t * t;
    return {dir * (speed * age) + Vec3(0, -4.9f * age * age, 0), 0.5f * look.size * (1 - 0.5f * t), color};
}

// A ball's blob shadow: a disc just above its lowest point.
glm::mat4 ShadowOf(const glm::mat4& ball) {
    const float diameter = glm::length(Column(ball, 0));
    const Vec3 centre = Column(ball, 3);
    const glm::mat4 shadow = glm::translate(glm::mat4(1), centre - Vec3(0, 0.5f * diameter - kShadowLift, 0));
    return glm::scale(shadow, Vec3(kShadowSize * diameter));
}

// Clip space's planes, each as the weights of (x, y, z, w) that are at least 0 inside the view, and how
// near a plane, as a share of the distance, still counts as on its inner side: a pixel's width at any
// size of screen to the sides, for the GL's rounding, and far less for depth, which is finer far away.
struct ClipPlane {
    Vec4 weights;
    float margin;
};
constexpr ClipPlane kClipPlanes[6] = {{{1, 0, 0, 1}, 1e-3f},  {{-1, 0, 0, 1}, 1e-3f}, {{0, 1, 0, 1}, 1e-3f},
                                      {{0, -1, 0, 1}, 1e-3f}, {{0, 0, 1, 1}, 1e-6f},  {{0, 0, -1, 1}, 1e-6f}};

// Whether some of `box` as `toClip` puts it may be in view: not where all its corners lie beyond one
// plane of the view (the box then lies there whole, in front of the eye or behind it).
bool MaySeeBox(const glm::mat4& toClip, const MeshBox& box) {
    const Vec3 half = 0.5f * (box.high - box.low);
    const Vec4 middle = toClip * Vec4(0.5f * (box.low + box.high), 1);
    const Vec4 axes[3] = {toClip[0] * half.x, toClip[1] * half.y, toClip[2] * half.z};
    const float size = std::abs(middle.w) + std::abs(axes[0].w) + std::abs(axes[1].w) + std::abs(axes[2].w);
    for (const ClipPlane& plane : kClipPlanes) {
        float farthestIn = glm::dot(plane.weights, middle);
        for (const Vec4& a : axes)
            farthestIn += std::abs(glm::dot(plane.weights, a));
        if (farthestIn < -plane.margin * size) return false;
    }
    return true;
}

bool MaySeePoints(const glm::mat4& toClip, const std::vector<QuadVertex>& points) {
    if (points.empty()) return false;
    std::array<bool, 6> allOut{true, true, true, true, true, true};
    for (const QuadVertex& p : points) {
        const Vec4 clip = toClip * Vec4(p.position, 1);
        for (std::size_t i = 0; i < 6; ++i)
            allOut[i] = allOut[i] &&
                        glm::dot(kClipPlanes[i].weights, clip) < -kClipPlanes[i].margin * std::abs(clip.w);
    }
    return std::none_of(allOut.begin(), allOut.end(), [](bool out) { return out; });
}

} // namespace

DrawList::DrawList(const Look& look, const GlyphAtlas& atlas)
    : look_(look), atlas_(atlas), unpainted_{"", {}, {}, {}, false, {}} {}

glm::mat4 WorldMatrix(const Transform& t) {
    glm::mat4 local = glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation());
    local = glm::scale(local, t.localScale());
    return t.parent() ? WorldMatrix(*t.parent()) * local : local;
}

glm::mat4 DrawnWorldMatrix(const DrawnPoses* drawn, const Transform& t) {
    const glm::mat4* correction = drawn ? drawn->Correction(t) : nullptr;
    return correction ? *correction * WorldMatrix(t) : WorldMatrix(t);
}

void DrawList::Gather(const Engine& engine, Vec2 shake) {
    if (HoldsLastPicture(engine)) {
        frontUi_.resize(sceneFrontUi_);
        return;
    }
    drawn_ = engine.TrySystem<DrawnPoses>();
    if (drawn_) drawn_->Refresh();
    now_ = engine.unscaledTime();
    const GameScreen* gameScreen = engine.TrySystem<GameScreen>();
    screen_ = gameScreen ? gameScreen->shape.size : ScreenShape::kDefaultSize;
    stats_ = {};
    batchCount_ = 0;
    opaque_.clear();
    transparent_.clear();
    shadows_.clear();
    worldQuads_.clear();
    surfaceLabels_.clear();
    seeThroughLabels_.clear();
    pieces_.clear();
    seeThrough_.clear();
    cameraUi_.clear();
    frontUi_.clear();
    GatherCamera(engine, shake);
    if (hasCamera) GatherMeshes(engine);
    GatherParticles(engine);
    if (hasCamera) GatherWater(engine);
    GatherUi(engine);
    sceneFrontUi_ = frontUi_.size();
}

bool DrawList::HoldsLastPicture(const Engine& engine) {
    for (const Ref<PictureHold>& hold : ActiveSet<PictureHold>::Of(engine))
        if (hold && hold->isActiveAndEnabled() && hold->holding()) return true;
    return false;
}

void DrawList::GatherCamera(const Engine&, Vec2 shake) {
    const Camera* camera = Camera::main();
    hasCamera = camera != nullptr;
    if (!camera) return;
    const CameraPose pose = CameraBrain::DrawnPose(*camera, drawn_);
    const Quat rotation = pose.rotation;
    cameraRight_ = rotation * vec3::right;
    cameraUp_ = rotation * vec3::up;
    // A shake of one screen pixel moves the eye by about a pixel's width at ten metres.
    const float fieldOfView = camera->verticalFieldOfView();
    const float pixel = 2 * 10 * std::tan(glm::radians(fieldOfView) * 0.5f) / camera->screenSize().y;
    cameraPosition = pose.position + cameraRight_ * (shake.x * pixel) + cameraUp_ * (shake.y * pixel) +
                     rotation * camera->viewOffset;
    view = glm::inverse(glm::translate(glm::mat4(1), cameraPosition) * glm::mat4_cast(rotation));
    projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), camera->aspect(), camera->nearClipPlane,
                                       camera->farClipPlane);
    const MaterialRef& sky = RenderSettings::skybox();
    skyRotation = sky ? sky->GetFloat("_Rotation") : 0;
    skyTint = sky ? sky->color : Color{};
}

Batch& DrawList::BatchFor(MeshKind mesh, const Material& material) {
    for (std::size_t i = batchCount_; i-- > 0;)
        if (batchPool_[i].material == &material && batchPool_[i].requested == mesh) return batchPool_[i];
    if (batchCount_ == batchPool_.size()) batchPool_.emplace_back();
    Batch& b = batchPool_[batchCount_++];
    b.requested = mesh;
    b.material = &material;
    b.instances.clear();
    const TextureLook* texture =
        &material == &unpainted_ ? &look_.unpainted
                                 : look_.texture(material.texture.empty() ? material.name : material.texture);
    b.color = texture ? Times(material.color, texture->color) : material.color;
    b.accent = texture ? texture->accent : Color{0.1f, 0.1f, 0.1f, 1};
    b.pattern = texture ? texture->pattern : Pattern::Plain;
    b.mesh = texture && texture->mesh ? *texture->mesh : mesh;
    b.shine = texture ? texture->shine : material.GetFloat("_Metallic", 0.25f);
    b.transparent = material.transparent || b.color.a < 0.999f;
    b.depth = 1e30f;
    (b.transparent ? transparent_ : opaque_).push_back(&b);
    return b;
}

// Whether the camera may see something of a thing or its labels (a ball's blob shadow lies inside the
// ball's box); what it cannot see is left out of the frame.
bool DrawList::MaySee(const MeshRenderer& renderer, const glm::mat4& world, MeshKind mesh) {
    if (MaySeeBox(viewProjection_ * world, MeshBounds(MeshKind::Count))) return true;
    unseenLabels_.clear();
    for (const MaterialRef& material : renderer.sharedMaterials)
        if (material && !material->label.empty()) AddLabel(world, mesh, *material, unseenLabels_);
    return MaySeePoints(viewProjection_, unseenLabels_);
}

void DrawList::GatherMeshes(const Engine& engine) {
    viewProjection_ = projection * view;
    for (const Ref<MeshRenderer>& live : ActiveSet<MeshRenderer>::Of(engine)) {
        const MeshRenderer* renderer = live.get();
        if (!renderer || !renderer->isActiveAndEnabled()) continue;
        const glm::mat4 world = DrawnWorldMatrix(drawn_, renderer->transform());
        const MeshKind mesh = MeshKindOf(renderer->mesh);
        if (!MaySee(*renderer, world, mesh)) continue;
        if (renderer->sharedMaterials.empty()) {
            Batch& batch = BatchFor(mesh, unpainted_);
            batch.instances.push_back(world);
            ++stats_.instances;
        }
        const float distance = glm::length(Column(world, 3) - cameraPosition);
        bool surfaces = false, allSeeThrough = true;
        for (const MaterialRef& material : renderer->sharedMaterials) {
            if (!material || !material->label.empty()) continue;
            Batch& batch = BatchFor(mesh, *material);
            if (batch.transparent)
                pieces_.push_back({&batch, std::uint32_t(batch.instances.size()), 0, 0, distance,
                                   std::uint32_t(pieces_.size())});
            batch.instances.push_back(world);
            batch.depth = std::min(batch.depth, distance);
            surfaces = true;
            allSeeThrough = allSeeThrough && batch.transparent;
            ++stats_.instances;
        }
        // The labels of a thing that is all glass go with its last pane; any other's are drawn with the
        // things that glass lets through.
        const bool onGlass = surfaces && allSeeThrough;
        std::vector<QuadVertex>& labels = onGlass ? seeThroughLabels_ : surfaceLabels_;
        const std::size_t labelsBefore = labels.size();
        for (const MaterialRef& material : renderer->sharedMaterials)
            if (material && !material->label.empty()) {
                AddLabel(world, mesh, *material, labels);
                ++stats_.labels;
            }
        if (onGlass) {
            pieces_.back().labelBegin = std::uint32_t(labelsBefore);
            pieces_.back().labelEnd = std::uint32_t(labels.size());
        }
        if (mesh == MeshKind::Sphere) shadows_.push_back(ShadowOf(world));
    }
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Batch* a, const Batch* b) { return a->depth > b->depth; });
    OrderSeeThrough();
    stats_.batches = int(batchCount_);
}

// Every see-through instance, of whatever batch, farthest first: a near pane writes depth, so what lies
// behind it (farther panes and their numbers) must already be drawn to show through it.
void DrawList::OrderSeeThrough() {
    for (std::size_t i = 0; i < transparent_.size(); ++i)
        transparent_[i]->slot = std::uint32_t(i);
    // In place, where a stable sort would take a buffer every frame.
    std::sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.gathered < b.gathered;
    });
    for (const Piece& p : pieces_)
        seeThrough_.push_back({p.batch->slot, p.instance, p.labelBegin, p.labelEnd});
}

// A label faces the camera from the object's surface on the camera's side, so it reads from any angle.
void DrawList::AddLabel(const glm::mat4& world, MeshKind mesh, const Material& material,
                        std::vector<QuadVertex>& out) {
    const Vec3 centre = Column(world, 3);
    const Vec3 toCamera = glm::normalize(cameraPosition - centre);
    const Vec3 axes[3] = {Column(world, 0), Column(world, 1), Column(world, 2)};
    float reach = 0; // the surface's distance from the centre toward the camera
    if (mesh == MeshKind::Sphere)
        reach = 0.5f * glm::length(axes[0]);
    else
        for (const Vec3& a : axes)
            reach += 0.5f * std::abs(glm::dot(a, toCamera));
    const float width = std::abs(glm::dot(axes[0], cameraRight_)) + std::abs(glm::dot(axes[2], cameraRight_));
    const float tall = std::abs(glm::dot(axes[1], cameraUp_)) + std::abs(glm::dot(axes[2], cameraUp_));
    const float side = mesh == MeshKind::Sphere ? glm::length(axes[0]) : std::min(width, tall);
    float height = kLabelHeight * side;
    const float textWidth = atlas_.Measure(material.label) * height;
    const float maxWidth = kLabelMaxWidth * (mesh == MeshKind::Sphere ? side : width);
    if (textWidth > maxWidth) height *= maxWidth / textWidth;
    AddWorldText(out, material.label, centre + toCamera * (reach * kLabelLift), cameraRight_, cameraUp_,
                 height, material.color);
}

void DrawList::AddWorldText(std::vector<QuadVertex>& out, std::string_view text, Vec3 centre, Vec3 right,
                            Vec3 up, float height, Color color) {
    const float width = atlas_.Measure(text) * height;
    float pen = -0.5f * width;
    const float baseline = -0.36f * height;
    const Vec4 c = ToVec4(color);
    const Vec4 shape{float(QuadKind::Glyph), kLabelOutline, 0, 0};
    for (std::size_t next = 0; next < text.size();) {
        const Glyph& g = atlas_.glyph(NextCharacter(text, next));
        if (g.size.x > 0) {
            const float x0 = pen + g.offset.x * height, y0 = baseline + g.offset.y * height;
            const float x1 = x0 + g.size.x * height, y1 = y0 + g.size.y * height;
            const Vec3 p00 = centre + right * x0 + up * y0, p10 = centre + right * x1 + up * y0;
            const Vec3 p11 = centre + right * x1 + up * y1, p01 = centre + right * x0 + up * y1;
            const QuadVertex v[4] = {{p00, g.uvMin, c, shape},
                                     {p10, {g.uvMax.x, g.uvMin.y}, c, shape},
                                     {p11, g.uvMax, c, shape},
                                     {p01, {g.uvMin.x, g.uvMax.y}, c, shape}};
            for (int i : {0, 1, 2, 0, 2, 3})
                out.push_back(v[i]);
        }
        pen += g.advance * height;
    }
}

// A played particle system shows a short burst of sparks flying out from where it stood; one on a UI
// element bursts from the element's middle when the UI is drawn.
void DrawList::GatherParticles(const Engine& engine) {
    for (const Ref<ParticleSystem>& live : ActiveSet<ParticleSystem>::Of(engine)) {
        const ParticleSystem* system = live.get();
        if (!system || !system->isActiveAndEnabled()) continue;
        auto known =
            std::find_if(bursts_.begin(), bursts_.end(), [&](const Burst& b) { return b.system == system; });
        if (known == bursts_.end()) {
            // First seen: a system already played before now starts its burst if it is playing.
            bursts_.push_back({system,
                               system->isPlaying() ? system->playCount() - 1 : system->playCount(),
                               -1,
                               {0, 0, 0},
                               nullptr,
                               system->GetComponent<RectTransform>() != nullptr});
            known = bursts_.end() - 1;
        }
        if (known->playCount != system->playCount()) {
            known->playCount = system->playCount();
            known->started = system->playedAt();
            known->at = drawn_ ? drawn_->Position(system->transform()) : system->transform().position();
            known->look = &look_.burst(system->gameObject().name);
        }
    }
    for (Burst& b : bursts_) {
        if (b.started < 0 || !b.look) continue;
        const float age = float(now_ - b.started);
        if (age > b.look->seconds) {
            b.started = -1;
            continue;
        }
        if (b.ui || !hasCamera) continue;
        for (int i = 0; i < b.look->count; ++i) {
            const Spark spark = SparkOf(*b.look, i, age);
            AddSpark(b.at + spark.offset, spark.size, spark.color);
        }
    }
    // Systems that are gone leave once their burst is over.
    std::erase_if(bursts_, [&](const Burst& b) {
        if (b.started >= 0) return false;
        const auto& live = ActiveSet<ParticleSystem>::Of(engine);
        return std::none_of(live.begin(), live.end(),
                            [&](const Ref<ParticleSystem>& r) { return r.get() == b.system; });
    });
}

void DrawList::AddSpark(Vec3 p, float size, Vec4 color) {
    const Vec4 shape{float(QuadKind::Spark), 0, 0, 0};
    const Vec3 r = cameraRight_ * size, u = cameraUp_ * size;
    const QuadVertex v[4] = {{p - r - u, {0, 0}, color, shape},
                             {p + r - u, {1, 0}, color, shape},
                             {p + r + u, {1, 1}, color, shape},
                             {p - r + u, {0, 1}, color, shape}};
    for (int k : {0, 1, 2, 0, 2, 3})
        worldQuads_.push_back(v[k]);
    ++stats_.particles;
}

// The water the engine's water world draws, its block for this frame and the droplets of its splashes.
void DrawList::GatherWater(const Engine& engine) {
    water.present = false;
    const auto* world = engine.TrySystem<water::WaterWorld>();
    const water::WaterSurface* surface = world ? world->surface() : nullptr;
    if (!surface) return;
    water.present = true;
    water.min = surface->minCorner();
    water.size = surface->size;
    water.level = surface->level();
    for (int i = 0; i < water::WaterSurface::kWaves; ++i) {
        const water::Wave& w = surface->waves[i];
        const float n = glm::length(w.direction);
        const Vec2 d = n > 1e-6f ? w.direction / n : Vec2(1, 0);
        water.waves[i] = {d.x, d.y, w.amplitude, 6.2831853f / std::max(w.length, 1e-3f)};
    }
    water.rippleShape = {surface->rippleSpeed, surface->rippleLength, surface->rippleHeight,
                         world->ripples.lifetime()};
    water.shoreWidth = surface->shoreWidth;
    water.deepDistance = surface->deepDistance;
    water.shallow = surface->shallowColor;
    water.deep = surface->deepColor;
    water.foam = surface->foamColor;
    // The shores drawn are those nearest to where the camera looks, 20 m ahead of it.
    const Vec3 ahead = cameraPosition + glm::cross(cameraRight_, cameraUp_) * 20.0f;
    const double now = engine.time();
    water::PackWaterBlock(*surface, *world, {ahead.x, ahead.z}, now, water.block);
    water.cells.Pick(water);
    const Color foam = surface->foamColor;
    for (int slot = 0; slot < water::RippleSlots::kCapacity; ++slot) {
        if (!world->ripples.IsLive(slot, now)) continue;
        const water::Ripple& ripple = world->ripples.slot(slot);
        const float age = float(now - ripple.startTime);
        for (int i = 0; i < water::kDroplets; ++i) {
            const water::Droplet d = water::SplashDroplet(ripple, water.level, i, age);
            if (d.flying) AddSpark(d.position, d.size, {foam.r, foam.g, foam.b, 0.9f});
        }
    }
}

void DrawList::GatherUi(const Engine& engine) {
    canvases_.clear();
    for (const Ref<Canvas>& live : ActiveSet<Canvas>::Of(engine))
        if (live && live->isActiveAndEnabled()) canvases_.push_back(live.get());
    std::sort(canvases_.begin(), canvases_.end(),
              [](const Canvas* a, const Canvas* b) { return b->IsAbove(*a); });
    for (const Canvas* canvas : canvases_) {
        if (canvas->transform().parent() &&
            canvas->transform().parent()->gameObject().GetComponentInParent<Canvas>())
            continue; // a nested canvas draws with its root
        const bool camera =
            canvas->renderMode == Canvas::RenderMode::ScreenSpaceCamera && canvas->worldCamera;
        WalkUi(canvas->transform(), canvas->screenSize(), camera ? cameraUi_ : frontUi_);
    }
}

void DrawList::WalkUi(const Transform& t, Vec2 screen, std::vector<QuadVertex>& out) {
    const GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    const auto* image = object.GetComponent<Image>();
    const auto* text = object.GetComponent<Text>();
    if ((image && image->enabled()) || (text && text->enabled())) {
        if (const auto placed = PlaceOnScreen(object)) {
            const ScreenRect r = placed->rect;
            if (image && image->enabled()) {
                const SpriteLook* sprite = image->sprite.empty() ? nullptr : look_.sprite(image->sprite);
                if (!sprite || !sprite->hidden) {
                    const Color color = sprite ? Times(image->color, sprite->color) : image->color;
                    Vec2 max = r.max;
                    max.x = r.min.x + (r.max.x - r.min.x) * image->fillAmount();
                    if (color.a > 0.003f && max.x > r.min.x)
                        AddUiRect(out, screen, r.min, max, color, sprite ? sprite->shape : Shape::Rect,
                                  sprite ? look_.texture(sprite->texture) : nullptr);
                    if (sprite && !sprite->mark.empty())
                        AddUiText(out, screen, r.min, r.max, sprite->mark,
                                  0.6f * std::min(r.size().x, r.size().y),
                                  Times(sprite->markColor, {1, 1, 1, image->color.a}));
                }
            }
            if (text && text->enabled() && !text->text.empty())
                AddUiText(out, screen, r.min, r.max, text->text, text->fontSize, text->color);
        }
    }
    if (const auto* system = object.GetComponent<ParticleSystem>()) AddUiBurst(out, screen, *system);
    for (const Transform* child : t.children())
        WalkUi(*child, screen, out);
}

// The sparks of a playing burst on a UI element fly out of the element's middle, a burst metre being a
// tenth of the element's smaller side.
void DrawList::AddUiBurst(std::vector<QuadVertex>& out, Vec2 screen, const ParticleSystem& system) {
    const auto burst =
        std::find_if(bursts_.begin(), bursts_.end(), [&](const Burst& b) { return b.system == &system; });
    if (burst == bursts_.end() || burst->started < 0 || !burst->look) return;
    const auto placed = PlaceOnScreen(system.gameObject());
    if (!placed) return;
    const Vec2 centre = 0.5f * (placed->rect.min + placed->rect.max);
    const float unit = kUiBurstUnit * std::min(placed->rect.size().x, placed->rect.size().y);
    const float age = float(now_ - burst->started);
    for (int i = 0; i < burst->look->count; ++i) {
        const Spark spark = SparkOf(*burst->look, i, age);
        const Vec2 at = centre + unit * Vec2(spark.offset.x, spark.offset.y);
        const Vec2 half(unit * spark.size);
        AddUiQuad(out, screen, at - half, at + half, spark.color, {float(QuadKind::Spark), 0, 0, 0});
        ++stats_.particles;
    }
}

void DrawList::AddUiRect(std::vector<QuadVertex>& out, Vec2 screen, Vec2 min, Vec2 max, Color color,
                         Shape shape, const TextureLook* skin) {
    if (shape == Shape::Ball) {
        const Color accent = skin ? skin->accent : Color{0, 0, 0, 0};
        AddUiQuad(out, screen, min, max, ToVec4(skin ? Times(color, skin->color) : color),
                  {float(QuadKind::Ball), float(skin ? skin->pattern : Pattern::Plain),
                   skin ? skin->shine : 0.5f, 0},
                  {accent.r, accent.g, accent.b, accent.a * color.a});
        ++stats_.uiQuads;
        return;
    }
    const Vec2 size = max - min;
    const float radius =
        shape == Shape::Round ? std::min(kCornerRadius * std::min(size.x, size.y), kMaxCornerRadius) : 0;
    const QuadKind kind = shape == Shape::Circle ? QuadKind::Circle : QuadKind::Fill;
    AddUiQuad(out, screen, min, max, ToVec4(color), {float(kind), radius, size.x, size.y});
    ++stats_.uiQuads;
}

void DrawList::AddUiQuad(std::vector<QuadVertex>& out, Vec2 screen, Vec2 min, Vec2 max, Vec4 color,
                         Vec4 shape, Vec4 accent) {
    auto at = [&](float x, float y) { return Vec3(x / screen.x * 2 - 1, y / screen.y * 2 - 1, 0); };
    const QuadVertex v[4] = {{at(min.x, min.y), {0, 0}, color, shape, accent},
                             {at(max.x, min.y), {1, 0}, color, shape, accent},
                             {at(max.x, max.y), {1, 1}, color, shape, accent},
                             {at(min.x, max.y), {0, 1}, color, shape, accent}};
    for (int i : {0, 1, 2, 0, 2, 3})
        out.push_back(v[i]);
}

namespace {

// Calls `line` with each line of `text` laid out `width` em wide: at its line breaks, and at the last
// space before a line would run wider (a word wider than `width` keeps a line of its own).
template <class F> void ForEachLine(const GlyphAtlas& atlas, std::string_view text, float width, F&& line) {
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view rest = text.substr(start, end - start);
        for (;;) {
            std::size_t cut = rest.size();
            if (atlas.Measure(rest) > width) {
                for (std::size_t space = rest.find(' '); space != std::string_view::npos;
                     space = rest.find(' ', space + 1)) {
                    if (atlas.Measure(rest.substr(0, space)) > width && cut != rest.size()) break;
                    cut = space;
                }
            }
            line(rest.substr(0, cut));
            if (cut >= rest.size()) break;
            rest = rest.substr(cut + 1);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
}

} // namespace

// Text is centred in its rectangle, line by line. A line too wide for the rectangle wraps at spaces
// when the wrapped lines fit its height; what is still too wide shrinks to the width.
void DrawList::AddUiText(std::vector<QuadVertex>& out, Vec2 screen, Vec2 min, Vec2 max, std::string_view text,
                         float fontSize, Color color) {
    const Vec2 size = max - min;
    int lines = 0;
    float widest = 0;
    const auto count = [&](std::string_view line) {
        ++lines;
        widest = std::max(widest, atlas_.Measure(line));
    };
    float wrap = size.x / fontSize;
    ForEachLine(atlas_, text, wrap, count);
    if (float(lines) * kLineHeight * fontSize > size.y) {
        wrap = std::numeric_limits<float>::infinity();
        lines = 0;
        widest = 0;
        ForEachLine(atlas_, text, wrap, count);
    }
    float em = fontSize;
    if (widest * em > size.x && widest > 0) em = size.x / widest;
    const Vec4 c = ToVec4(color);
    const Vec4 shape{float(QuadKind::Glyph), kUiTextOutline, 0, 0};
    auto at = [&](float x, float y) { return Vec3(x / screen.x * 2 - 1, y / screen.y * 2 - 1, 0); };
    const Vec2 centre = 0.5f * (min + max);
    float baseline = centre.y + 0.5f * float(lines - 1) * kLineHeight * em - 0.36f * em;
    ForEachLine(atlas_, text, wrap, [&](std::string_view line) {
        float pen = centre.x - 0.5f * atlas_.Measure(line) * em;
        for (std::size_t next = 0; next < line.size();) {
            const Glyph& g = atlas_.glyph(NextCharacter(line, next));
            if (g.size.x > 0) {
                const float x0 = pen + g.offset.x * em, y0 = baseline + g.offset.y * em;
                const float x1 = x0 + g.size.x * em, y1 = y0 + g.size.y * em;
                const QuadVertex v[4] = {{at(x0, y0), g.uvMin, c, shape},
                                         {at(x1, y0), {g.uvMax.x, g.uvMin.y}, c, shape},
                                         {at(x1, y1), g.uvMax, c, shape},
                                         {at(x0, y1), {g.uvMin.x, g.uvMax.y}, c, shape}};
                for (int i : {0, 1, 2, 0, 2, 3})
                    out.push_back(v[i]);
            }
            pen += g.advance * em;
        }
        baseline -= kLineHeight * em;
    });
}

void DrawList::AddOverlay(const OverlayItem& item) {
    const Vec2 screen = screen_;
    AddUiRect(frontUi_, screen, item.min, item.max, item.color, item.shape);
    if (!item.text.empty())
        AddUiText(frontUi_, screen, item.min, item.max, item.text, item.fontSize, item.textColor);
}

} // namespace platform::render
