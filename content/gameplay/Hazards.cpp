// A level's hazards: loose balls, spikes tagged "Obstacle", glass gates, release gates with their held
// balls, and the volume beyond the track's edge.
#include "content/gameplay/HazardBuild.h"
#include "content/shared/SceneParts.h"
#include "game/common/FailTrigger.h"
#include "game/level/BallPhysics.h"
#include "game/level/BallTrigger.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <string>

namespace content::gameplay {

using namespace platform;

namespace {

constexpr float kSpikeHeight = 0.5f;
constexpr float kSpikeDepth = 0.6f;
constexpr float kGateHeight = 3;
constexpr float kGateDepth = 1; // of the trigger volume, from the gate's z
constexpr float kPaneZ = 1.2f;  // the pane stands behind the volume's front, so the ball reaches it first
constexpr float kPaneThickness = 0.1f;
constexpr int kGlassPieces = 6;
constexpr float kEdgeTop = -1.5f; // below the floor's underside at y = -1
constexpr float kEdgeDepth = 4;
constexpr float kEdgeMargin = 6; // beyond either side of the track
const Quat kNoRotation{1, 0, 0, 0};

// Created once per builder, so all hazards of a level share these materials.
struct Looks {
    MaterialRef spikes = Paint("Spikes", {0.55f, 0.55f, 0.6f, 1});
    MaterialRef glass = Paint("Glass", {0.8f, 0.9f, 1, 0.35f}, true);
    MaterialRef crackedGlass = Paint("CrackedGlass", {0.85f, 0.9f, 1, 0.55f}, true);
    MaterialRef glassPieces = Paint("GlassPieces", {0.8f, 0.9f, 1, 0.5f}, true);
    MaterialRef gateBar = Paint("GateBar", {0.35f, 0.3f, 0.3f, 1});
};

MeshRenderer& Cube(GameObject& object, const MaterialRef& material) {
    return Look(object, "cube", {material});
}

BoxCollider& TriggerBox(GameObject& object) {
    auto& box = object.AddComponent<BoxCollider>();
    box.isTrigger = true;
    return box;
}

// Places everything under the level's root. It keeps references to the level, root and ball table,
// so it must not outlive the call that supplies them.
class HazardBuilder {
public:
    HazardBuilder(const Level& level, Transform& root, const std::vector<game::GameManager::BallsInfo>& table)
        : level_(level), root_(root), table_(table) {}

    void Build() {
        const Hazards& h = level_.hazards;
        for (const PlacedBall& b : h.balls)
            Ball(b, "Ball");
        for (std::size_t i = 0; i < h.spikes.size(); ++i)
            Spikes(h.spikes[i], int(i));
        for (std::size_t i = 0; i < h.glassGates.size(); ++i)
            GlassGate(h.glassGates[i], int(i));
        for (std::size_t i = 0; i < h.releaseGates.size(); ++i)
            ReleaseGate(h.releaseGates[i], int(i));
        for (std::size_t i = 0; i < h.edges.size(); ++i)
            Edge(h.edges[i], int(i));
    }

private:
    // Here x is an offset from the centre line at that z, not a position in the level, so hazards
    // follow the track through curved sections.
    Vec3 OnTrack(float x, float y, float z) const { return {TrackCentreX(level_, z) + x, y, z}; }

    // Copies the template of the ball's row; a row outside the table throws from at(). The height
    // is the gap under the ball: with a radius of 0.5 and a height of 0 its centre lies at y =
    // 0.5.
    GameObject& Ball(const PlacedBall& b, const std::string& prefix) {
        const GameObject& original = *table_.at(std::size_t(b.row)).Ball;
        const auto* collider = original.GetComponent<SphereCollider>();
        if (!collider)
            throw MissingReference("no SphereCollider on the ball template \"" + original.name + "\"");
        const float radius = collider->worldSphere().radius;
        GameObject& ball = Engine::Current().Instantiate(original, OnTrack(b.x, radius + b.height, b.z),
                                                         kNoRotation, &root_);
        // Row 0 gives the number 2, row 3 gives 16. Balls of the same row share a name, so it does
        // not identify one ball.
        ball.name = prefix + std::to_string(2 << b.row);
        ball.tag = "Ball";
        return ball;
    }

    void Spikes(const SpikesPlacement& s, int index) {
        // The placement's z is the front edge, hence the half depth added to reach the centre:
        // spikes at z = 20 cover 20 to 20.6.
        GameObject& spikes = Block("Spikes" + std::to_string(index), root_,
                                   OnTrack(s.x, 0.5f * kSpikeHeight, s.z + 0.5f * kSpikeDepth),
                                   {s.width, kSpikeHeight, kSpikeDepth});
        spikes.tag = "Obstacle";
        TriggerBox(spikes);
        Cube(spikes, looks_.spikes);
    }

    // The gate's trigger volume across the track, with the gate's component on it.
    game::BallTrigger& GateVolume(GameObject& gate) {
        // The volume starts at the gate's own z and extends forward. Collider and BallTrigger sit
        // together on this child, and the caller fills in the trigger's fields for its kind of
        // gate.
        GameObject& volume = Block("Volume", gate.transform(), {0, 0.5f * kGateHeight, 0.5f * kGateDepth},
                                   {level_.width, kGateHeight, kGateDepth});
        TriggerBox(volume);
        return volume.AddComponent<game::BallTrigger>();
    }

    // Stacks three states of the pane at one place: the intact one visible, the cracked one with
    // only its renderer off, the broken one inactive as a whole. Showing them therefore takes
    // different switches.
    void GlassGate(float z, int index) {
        GameObject& gate = Part("GlassGate" + std::to_string(index), root_, OnTrack(0, 0, z));
        game::BallTrigger& trigger = GateVolume(gate);
        trigger.isGlass = true;
        // For a gate at z = 30 the volume covers 30 to 31 and the pane's front face is at 31.15,
        // so a ball rolling forward enters the trigger before it touches the glass.
        const Vec3 paneAt{0, 0.5f * kGateHeight, kPaneZ};
        const Vec3 paneSize{level_.width, kGateHeight, kPaneThickness};
        GameObject& normal = Block("NormalGlass", gate.transform(), paneAt, paneSize);
        Cube(normal, looks_.glass);
        // Only the intact pane is given a solid collider here; the cracked pane and the pieces get
        // none.
        normal.AddComponent<BoxCollider>();
        GameObject& crack = Block("CrackGlass", gate.transform(), paneAt, paneSize);
        Cube(crack, looks_.crackedGlass).SetEnabled(false);
        GameObject& broken = Part("BrokenGlass", gate.transform(), paneAt);
        for (int i = 0; i < kGlassPieces; ++i) {
            // Centres of equal strips as fractions of the width, from -5/12 to 5/12. On a track 6
            // wide, piece 0 is centred at x = -2.5 and is 1 wide; even pieces sit 0.75 below the
            // pane's centre, odd ones 0.75 above.
            const float across = (float(i) + 0.5f) / float(kGlassPieces) - 0.5f;
            GameObject& piece =
                Block("Piece" + std::to_string(i), broken.transform(),
                      {across * level_.width, (i % 2 ? 0.25f : -0.25f) * kGateHeight, 0},
                      {level_.width / float(kGlassPieces), 0.3f * kGateHeight, kPaneThickness});
            Cube(piece, looks_.glassPieces);
        }
        broken.SetActive(false);
        trigger.NormalGlass = normal;
        trigger.CrackGlass = crack;
        trigger.BrokenGlass = broken;
    }

    void ReleaseGate(const ReleaseGatePlacement& g, int index) {
        GameObject& gate = Part("ReleaseGate" + std::to_string(index), root_, OnTrack(0, 0, g.z));
        game::BallTrigger& trigger = GateVolume(gate);
        Cube(Block("Bar", gate.transform(), {0, kGateHeight, 0.5f * kGateDepth}, {level_.width, 0.2f, 0.2f}),
             looks_.gateBar);
        for (const PlacedBall& b : g.held) {
            // Held balls hang from the level's root like loose ones, not from the gate, so their
            // placement is also relative to the track.
            GameObject& ball = Ball(b, "HeldBall");
            auto* body = ball.GetComponent<Rigidbody>();
            if (!body) throw MissingReference("no Rigidbody on the ball template \"" + ball.name + "\"");
            // A kinematic body ignores gravity and pushes, which keeps the ball at its height; the
            // trigger gets the bodies so that it can reach what it holds.
            body->isKinematic = true;
            trigger.Balls.push_back(*body);
        }
    }

    // Under the stretch and wide enough for every centre line it spans.
    void Edge(const EdgeStretch& e, int index) {
        // The centre line is straight within each section, so its extremes over the stretch lie at
        // the two ends or at a section boundary between them. Sampling those points is enough.
        float low = TrackCentreX(level_, e.z), high = low;
        float sectionStart = 0;
        for (const Section& s : level_.sections) {
            sectionStart += s.length;
            // Strict comparisons, because both ends of the stretch are sampled separately.
            if (sectionStart > e.z && sectionStart < e.z + e.length) {
                low = std::min(low, TrackCentreX(level_, sectionStart));
                high = std::max(high, TrackCentreX(level_, sectionStart));
            }
        }
        low = std::min(low, TrackCentreX(level_, e.z + e.length));
        high = std::max(high, TrackCentreX(level_, e.z + e.length));
        // With centre lines from 0 to 4 and a track 6 wide, the volume is centred at x = 2 and is
        // 4 + 6 + 12 = 22 wide. It reaches from y = -1.5 down to -5.5.
        GameObject& edge = Block("Edge" + std::to_string(index), root_,
                                 {0.5f * (low + high), kEdgeTop - 0.5f * kEdgeDepth, e.z + 0.5f * e.length},
                                 {high - low + level_.width + 2 * kEdgeMargin, kEdgeDepth, e.length});
        TriggerBox(edge);
        edge.AddComponent<game::FailTrigger>();
    }

    const Level& level_;
    Transform& root_;
    const std::vector<game::GameManager::BallsInfo>& table_;
    Looks looks_;
};

} // namespace

// Walks the sections, adding up the shifts of those already passed, and interpolates inside the
// one that holds z. With a straight 20 long and then a curve 10 long shifting by 4, z = 25 gives
// 2. Beyond the last section the final x holds.
float TrackCentreX(const Level& level, float z) {
    float x = 0, start = 0;
    for (const Section& s : level.sections) {
        const float shift = s.curved ? s.shift : 0;
        // The clamp keeps x at 0 for z before the track's start. The length is a divisor, so
        // sections need a positive one.
        if (z <= start + s.length) return x + shift * std::max(0.0f, z - start) / s.length;
        x += shift;
        start += s.length;
    }
    return x;
}

void BuildHazards(const Level& level, Transform& levelRoot,
                  const std::vector<game::GameManager::BallsInfo>& ballTable) {
    HazardBuilder(level, levelRoot, ballTable).Build();
}

} // namespace content::gameplay
