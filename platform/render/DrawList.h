#pragma once
// One frame's drawing, gathered from the scene on the CPU: the camera, instanced batches by mesh and
// material kind, blob shadows, surface labels, particle billboards and the UI's quads. Buffers keep their
// capacity from frame to frame, so a steady scene gathers without allocating.
#include "platform/camera/GameScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Look.h"
#include "platform/render/Mesh.h"
#include "platform/render/WaterGrid.h"
#include "platform/water/WaterBlock.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace platform {
class Canvas;
class DrawnPoses;
class ParticleSystem;
} // namespace platform

namespace platform::render {

struct Batch {
    MeshKind mesh = MeshKind::Cube;      // drawn
    MeshKind requested = MeshKind::Cube; // the renderers' own
    const Material* material = nullptr;
    Color color, accent;
    Pattern pattern = Pattern::Plain;
    float shine = 0;
    bool transparent = false;
    float depth = 0;        // nearest instance's distance from the camera, for ordering transparent batches
    std::uint32_t slot = 0; // of a transparent batch: its place in DrawList::transparent()
    std::vector<glm::mat4> instances;
};

// A see-through instance in the order glass is drawn (farthest first): instance `instance` of batch
// `batch` of DrawList::transparent(), then its own labels, quads [labelBegin, labelEnd) of
// DrawList::seeThroughLabels().
struct SeeThroughPiece {
    std::uint32_t batch, instance, labelBegin, labelEnd;
};

// A vertex of text, particles and UI. `shape` is (kind, corner radius, width, height) for UI quads,
// (kind, pattern, shine, 0) for balls, whose pattern takes `accent`, and (kind, outline, 0, 0) for text;
// kinds below.
struct QuadVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
    Vec4 shape;
    Vec4 accent{0, 0, 0, 0};
};
enum class QuadKind : int { NUMROLL_QUAD_KINDS(NUMROLL_ENUM_MEMBER) };

// An extra panel over the UI (test adverts and the like), in pixels of the game screen.
struct OverlayItem {
    Vec2 min, max;
    Color color;
    std::string_view text;
    float fontSize = 40;
    Color textColor{1, 1, 1, 1};
    Shape shape = Shape::Round;
};

// The water of a frame: where it lies, its waves and ripple shape, and the packed per-frame block.
struct WaterFrame {
    bool present = false;
    Vec2 min{0, 0}, size{0, 0}; // world x, z
    float level = 0;
    std::array<Vec4, 3> waves{};  // direction x, z, amplitude, wave number
    Vec4 rippleShape{1, 1, 0, 1}; // speed, length, height, lifetime
    float shoreWidth = 0, deepDistance = 1;
    Color shallow, deep, foam;
    water::WaterBlock block;
    WaterCells cells; // of the grid, those that need more than open water
};

struct FrameStats {
    int batches = 0, instances = 0, labels = 0, uiQuads = 0, particles = 0;
};

class DrawList {
public:
    DrawList(const Look& look, const GlyphAtlas& atlas);

    // Reads the engine's scene as it is now. `shake` moves the camera sideways (pixels of the game
    // screen) for the device's vibration. While a scene just loaded is still being set up (a PictureHold
    // says so), the list keeps the last scene it read, without that frame's overlays.
    void Gather(const Engine& engine, Vec2 shake = {0, 0});
    // Adds panels above everything else (called after Gather).
    void AddOverlay(const OverlayItem& item);

    bool hasCamera = false;
    glm::mat4 view{1}, projection{1};
    Vec3 cameraPosition{0, 0, 0};
    float skyRotation = 0; // degrees
    Color skyTint{1, 1, 1, 1};

    const std::vector<Batch*>& opaque() const { return opaque_; }
    const std::vector<Batch*>& transparent() const { return transparent_; }
    const std::vector<glm::mat4>& shadows() const { return shadows_; }
    // Labels of what is not all glass (balls, spikes): drawn with depth test before the glass, so glass in
    // front shows them through it exactly as it shows the thing they are on.
    const std::vector<QuadVertex>& surfaceLabels() const { return surfaceLabels_; }
    // The glass, farthest first, each piece with its own labels (a wall's number on its pane).
    const std::vector<SeeThroughPiece>& seeThrough() const { return seeThrough_; }
    const std::vector<QuadVertex>& seeThroughLabels() const { return seeThroughLabels_; }
    const std::vector<QuadVertex>& worldQuads() const { return worldQuads_; } // particles
    // UI in draw order: camera-mode canvases, then overlays. A camera-mode canvas is drawn over the world as
    // if its plane stood just before the camera, so the scene's HUD is never hidden by the track.
    const std::vector<QuadVertex>& cameraUi() const { return cameraUi_; }
    const std::vector<QuadVertex>& frontUi() const { return frontUi_; }
    const FrameStats& stats() const { return stats_; }
    WaterFrame water;

private:
    struct Burst {
        const ParticleSystem* system = nullptr;
        int playCount = 0;
        double started = -1;
        Vec3 at{0, 0, 0};
        const BurstLook* look = nullptr;
        bool ui = false; // on a UI element: drawn with the UI, in screen pixels
    };

    bool HoldsLastPicture(const Engine& engine);
    void GatherCamera(const Engine& engine, Vec2 shake);
    bool MaySee(const MeshRenderer& renderer, const glm::mat4& world, MeshKind mesh);
    void GatherMeshes(const Engine& engine);
    void GatherParticles(const Engine& engine);
    void GatherUi(const Engine& engine);
    void GatherWater(const Engine& engine);
    void AddSpark(Vec3 at, float size, Vec4 color);
    void WalkUi(const Transform& t, Vec2 screen, std::vector<QuadVertex>& out);
    Batch& BatchFor(MeshKind mesh, const Material& material);
    void OrderSeeThrough();
    void AddLabel(const glm::mat4& world, MeshKind mesh, const Material& material,
                  std::vector<QuadVertex>& out);
    void AddWorldText(std::vector<QuadVertex>& out, std::string_view text, Vec3 centre, Vec3 right, Vec3 up,
                      float height, Color color);
    void AddUiBurst(std::vector<QuadVertex>& out, Vec2 screen, const ParticleSystem& system);
    // A ball is painted with `skin`'s pattern when it has one.
    void AddUiRect(std::vector<QuadVertex>& out, Vec2 screen, Vec2 min, Vec2 max, Color color, Shape shape,
                   const TextureLook* skin = nullptr);
    void AddUiQuad(std::vector<QuadVertex>& out, Vec2 screen, Vec2 min, Vec2 max, Vec4 color, Vec4 shape,
                   Vec4 accent = {0, 0, 0, 0});
    void AddUiText(std::vector<QuadVertex>& out, Vec2 screen, Vec2 min, Vec2 max, std::string_view text,
                   float fontSize, Color color);

    const Look& look_;
    const GlyphAtlas& atlas_;
    DrawnPoses* drawn_ = nullptr; // where moving things are drawn this frame
    Material unpainted_;          // of renderers without materials
    Vec3 cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0};
    std::deque<Batch> batchPool_; // a deque keeps batch pointers valid as it grows
    std::size_t batchCount_ = 0;
    std::vector<Batch*> opaque_, transparent_;
    std::vector<glm::mat4> shadows_;
    struct Piece {
        Batch* batch;
        std::uint32_t instance, labelBegin, labelEnd;
        float distance;
        std::uint32_t gathered; // its place in the scene's order, among pieces as far
    };
    std::vector<Piece> pieces_;
    std::vector<SeeThroughPiece> seeThrough_;
    std::vector<QuadVertex> worldQuads_, surfaceLabels_, seeThroughLabels_, cameraUi_, frontUi_;
    std::vector<QuadVertex> unseenLabels_; // of a thing out of view, to see whether they are too
    glm::mat4 viewProjection_{1};
    std::vector<const Canvas*> canvases_;
    std::vector<Burst> bursts_;
    double now_ = 0;
    Vec2 screen_ = ScreenShape::kDefaultSize; // the game screen's size, for overlays
    FrameStats stats_;
    std::size_t sceneFrontUi_ = 0; // frontUi_'s quads of the scene, before the overlays
};

// The world matrix of a transform: its parents' poses, then its own translation, rotation and scale.
glm::mat4 WorldMatrix(const Transform& t);
// The same where it is drawn this frame (`drawn` may be null: where it is).
glm::mat4 DrawnWorldMatrix(const DrawnPoses* drawn, const Transform& t);

} // namespace platform::render
