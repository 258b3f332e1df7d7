// Reading finale layouts: finales.json and a level file's "finale" (format in content/README.md).
#include "content/readers/FinaleData.h"
#include "content/readers/JsonValues.h"

#include <cmath>
#include <set>

namespace content::gameplay {

using platform::JsonNode;
using platform::Vec3;

namespace {

constexpr double kReach = 200; // how far from the end point a finale's parts may stand, on each axis
constexpr int kMaxTiles = 11;  // one per ball number
constexpr double kMaxThrowSeconds = 60;
constexpr float kDefaultThrowSeconds = 4;

// Applies the reach limit to each axis and reports the failing coordinate itself, not the whole
// point. The test is written as a negated <= so that a NaN, for which every comparison is false,
// fails too.
Vec3 ReadPoint(const JsonNode& node) {
    const Vec3 p = ReadVec3(node);
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::abs(p[axis]) <= kReach))
            node.at(std::size_t(axis)).Fail("expected a coordinate within ±" + std::to_string(int(kReach)));
    return p;
}

// The caller sets the smallest number of points. With 0, as for a glass wall's first flight, an
// empty list is valid.
std::vector<Vec3> ReadPoints(const JsonNode& node, std::size_t atLeast) {
    if (node.size() < atLeast)
        node.Fail("expected at least " + std::to_string(atLeast) + " point" + (atLeast == 1 ? "" : "s"));
    std::vector<Vec3> points;
    for (std::size_t i = 0, count = node.ListSize(); i < count; ++i)
        points.push_back(ReadPoint(node.at(i)));
    return points;
}

// The first flight may be empty, but flight2 needs at least one waypoint. The walls start as an
// empty list and are added below, once each number has been checked.
GlassWallLayout ReadGlassWalls(const JsonNode& node) {
    node.OnlyKeys({"kind", "spring", "swing", "flight", "flight2", "walls"});
    GlassWallLayout layout{ReadPoint(node["spring"]),
                           ReadPoint(node["swing"]),
                           ReadPoints(node["flight"], 0),
                           ReadPoints(node["flight2"], 1),
                           {}};
    const JsonNode walls = node["walls"];
    if (walls.size() == 0) walls.Fail("a glass wall finale needs at least one wall");
    std::set<int> seen;
    for (std::size_t i = 0, count = walls.ListSize(); i < count; ++i) {
        const JsonNode wall = walls.at(i);
        wall.OnlyKeys({"number", "at"});
        // Turns the row into the ball number by shifting: row 0 gives 2, row 3 gives 16.
        const int number = 2 << ReadBallRow(wall["number"]);
        // The first wall of a number stops the ball, so a second one could never be reached.
        if (!seen.insert(number).second)
            wall["number"].Fail("a wall of " + std::to_string(number) + " comes twice");
        layout.walls.push_back({number, ReadPoint(wall["at"])});
    }
    return layout;
}

// Reads the tile at a position of the list and checks that the number written in the file agrees
// with that position. Index 0 must hold 2 and index 2 must hold 8, so tiles can be neither skipped
// nor reordered.
TilePlacement ReadTile(const JsonNode& node, int index) {
    node.OnlyKeys({"number", "at", "throw", "throwSeconds"});
    const JsonNode number = node["number"];
    const int expected = 2 << index;
    // The finale picks a tile by the ball's row, so tile i must hold row i's number.
    if (number.AsInt() != expected)
        number.Fail("tile " + std::to_string(index) + " holds ball number " + std::to_string(expected) +
                    ", found " + std::to_string(number.AsInt()));
    // Only an absent key gives the default of 4 seconds. A written time must be positive and no
    // longer than kMaxThrowSeconds.
    const float seconds = node.Has("throwSeconds") ? ReadPositive(node["throwSeconds"], kMaxThrowSeconds)
                                                   : kDefaultThrowSeconds;
    return {expected, ReadPoint(node["at"]), ReadPoints(node["throw"], 1), seconds};
}

// The roll needs at least one waypoint and the end camera at least one shot. The tile limit ends
// the numbers at 2048, which is 2 shifted by the last index, 10.
TileLayout ReadTiles(const JsonNode& node) {
    node.OnlyKeys({"kind", "roll", "tiles", "endBox", "endCamera"});
    TileLayout layout{ReadPoints(node["roll"], 1), {}, ReadPoint(node["endBox"]), {}};
    const JsonNode tiles = node["tiles"];
    if (tiles.size() == 0 || tiles.size() > kMaxTiles)
        tiles.Fail("expected 1 to " + std::to_string(kMaxTiles) + " tiles (2, 4, 8 ...), found " +
                   std::to_string(tiles.size()));
    // The index is passed on because each tile's expected number comes from its place in the list.
    for (std::size_t i = 0; i < tiles.size(); ++i)
        layout.tiles.push_back(ReadTile(tiles.at(i), int(i)));
    const JsonNode shots = node["endCamera"];
    if (shots.size() == 0) shots.Fail("the end camera needs at least one point");
    for (std::size_t i = 0, count = shots.ListSize(); i < count; ++i) {
        const JsonNode shot = shots.at(i);
        shot.OnlyKeys({"at", "lookAt"});
        const CameraPoint point{ReadPoint(shot["at"]), ReadPoint(shot["lookAt"])};
        // A camera at its own target has no viewing direction. The comparison is exact, so only
        // identical points are refused.
        if (point.at == point.lookAt) shot["lookAt"].Fail("the camera cannot look at its own position");
        layout.endCamera.push_back(point);
    }
    return layout;
}

// Chooses the reader by "kind", and the result becomes the matching alternative of the variant.
// The closing Fail has to throw, since no value is returned after it. A new kind needs a branch
// here, an alternative in FinaleLayout and a case in KindOf.
FinaleLayout ReadLayout(const JsonNode& node) {
    if (!node.IsObject()) node.Fail("expected a finale object");
    const JsonNode kind = node["kind"];
    const std::string name = kind.AsString();
    if (name == "glass") return ReadGlassWalls(node);
    if (name == "tiles") return ReadTiles(node);
    kind.Fail("expected \"glass\" or \"tiles\", found \"" + name + "\"");
}

// "a", "a" or "b", "a", "b" or "c"
std::string QuotedChoice(const FinaleLayouts& named) {
    std::string out;
    std::size_t i = 0;
    for (const auto& [name, layout] : named) {
        // The last name is preceded by "or", the ones between by a comma: with three names, i = 1
        // adds ", " and i = 2 adds " or ". The names come in the map's sorted order.
        if (i > 0) out += i + 1 == named.size() ? " or " : ", ";
        out += "\"" + name + "\"";
        ++i;
    }
    return out;
}

} // namespace

// An empty object is refused as well, so a successful read yields at least one layout that levels
// can refer to.
FinaleLayouts ReadFinaleLayouts(const JsonNode& root) {
    if (!root.IsObject() || root.raw().empty()) root.Fail("expected an object of named finale layouts");
    FinaleLayouts layouts;
    // The raw items supply only the names. Each layout is read through root[name], because the
    // readers and their error reports work on a JsonNode.
    for (const auto& [name, value] : root.raw().items())
        layouts.emplace(name, ReadLayout(root[name]));
    return layouts;
}

// An object is read as the level's own layout and does not consult the named ones. Anything else
// must be a string that matches a name exactly.
FinaleLayout ReadFinale(const JsonNode& node, const FinaleLayouts& named) {
    if (node.IsObject()) return ReadLayout(node);
    const std::string name = node.AsString();
    const auto found = named.find(name);
    if (found == named.end())
        node.Fail("expected " + QuotedChoice(named) +
                  " (a layout of finales.json) or a finale object, found \"" + name + "\"");
    // Returns a copy, so a level's layout does not depend on the map of named layouts staying
    // alive.
    return found->second;
}

} // namespace content::gameplay
