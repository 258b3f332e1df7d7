// Reading a level file's "hazards" list (format in content/README.md).
#include "content/readers/HazardData.h"
#include "content/readers/JsonValues.h"

#include <sstream>

namespace content::gameplay {

using platform::JsonNode;

namespace {

constexpr double kMaxHeight = 20;

// A stream prints 12.5 as "12.5", where std::to_string would give "12.500000" in the error
// messages.
std::string Text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The limits that positions are checked against. X is measured from the centre line, so a width of
// 6 admits -3 to 3, while Z runs from 0 at the start to the full length.
struct Track {
    float length, width;
    float X(const JsonNode& node) const { return float(node.AsNumber(-0.5 * width, 0.5 * width)); }
    float Z(const JsonNode& node) const { return float(node.AsNumber(0, length)); }
};

// Serves loose and held balls alike. The callers check the keys, because only a loose ball carries
// "kind". The number becomes a table row, so 8 is stored as row 2, and a missing height stays 0,
// on the floor.
PlacedBall ReadBall(const JsonNode& node, const Track& track) {
    PlacedBall ball{ReadBallRow(node["number"]), track.X(node["x"]), track.Z(node["z"])};
    if (node.Has("height")) ball.height = float(node["height"].AsNumber(0, kMaxHeight));
    return ball;
}

// Reads the gate's own z first, since each held ball is compared with it.
ReleaseGatePlacement ReadReleaseGate(const JsonNode& node, const Track& track) {
    node.OnlyKeys({"kind", "z", "held"});
    ReleaseGatePlacement gate{track.Z(node["z"]), {}};
    const JsonNode held = node["held"];
    // A gate with an empty list is refused here, before the loop would silently accept it.
    if (held.size() == 0) held.Fail("a release gate holds at least one ball");
    for (std::size_t i = 0, count = held.ListSize(); i < count; ++i) {
        const JsonNode ball = held.at(i);
        ball.OnlyKeys({"number", "x", "z", "height"});
        // The ball is stored first and checked afterwards, which is harmless because a failure
        // abandons the whole load. With the gate at z = 40, a ball at 40 is refused and one at
        // 40.5 is accepted.
        gate.held.push_back(ReadBall(ball, track));
        // The player meets a held ball only after passing the gate, or it would hit a ball that cannot
        // move yet.
        if (gate.held.back().z <= gate.z)
            ball["z"].Fail("a held ball lies beyond its gate (z > " + Text(gate.z) + "), found " +
                           Text(gate.held.back().z));
    }
    return gate;
}

EdgeStretch ReadEdge(const JsonNode& node, const Track& track) {
    node.OnlyKeys({"kind", "z", "length"});
    // Each value can be within its own range while the stretch still overruns: on a track of 100,
    // z = 80 and length = 30 both pass here but end at 110, hence the check of the sum.
    const EdgeStretch edge{track.Z(node["z"]), ReadPositive(node["length"], track.length)};
    if (edge.z + edge.length > track.length)
        node["length"].Fail("the stretch runs to z = " + Text(edge.z + edge.length) +
                            ", beyond the end of the track at " + Text(track.length));
    return edge;
}

// The kind is read before the keys are checked, because each kind allows a different set. Hazards
// of one kind keep their order in the file; the order between kinds is not kept.
void ReadHazard(const JsonNode& node, const Track& track, Hazards& out) {
    const std::string kind = node["kind"].AsString();
    if (kind == "ball") {
        node.OnlyKeys({"kind", "number", "x", "z", "height"});
        out.balls.push_back(ReadBall(node, track));
    } else if (kind == "spikes") {
        node.OnlyKeys({"kind", "x", "z", "width"});
        out.spikes.push_back(
            {track.X(node["x"]), track.Z(node["z"]), ReadPositive(node["width"], track.width)});
    } else if (kind == "glass") {
        node.OnlyKeys({"kind", "z"});
        out.glassGates.push_back(track.Z(node["z"]));
    } else if (kind == "release") {
        out.releaseGates.push_back(ReadReleaseGate(node, track));
    } else if (kind == "edge") {
        out.edges.push_back(ReadEdge(node, track));
    } else if (kind == "magnet" || kind == "skin") {
        // Both pickups have the same form, so one branch reads them and only the target list
        // differs.
        node.OnlyKeys({"kind", "x", "z"});
        (kind == "magnet" ? out.magnets : out.skinPickups)
            .push_back({track.X(node["x"]), track.Z(node["z"])});
    } else {
        node["kind"].Fail("expected \"ball\", \"spikes\", \"glass\", \"release\", \"edge\", \"magnet\" or "
                          "\"skin\", found \"" +
                          kind + "\"");
    }
}

} // namespace

// The length must be that of the complete track, since every z is checked against it. An empty
// list gives a Hazards with empty lists.
Hazards ReadHazards(const JsonNode& list, float trackLength, float width) {
    const Track track{trackLength, width};
    Hazards hazards;
    for (std::size_t i = 0, count = list.ListSize(); i < count; ++i)
        ReadHazard(list.at(i), track, hazards);
    return hazards;
}

} // namespace content::gameplay
