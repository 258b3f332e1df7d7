// Reading one level file (format in content/README.md).
#include "content/readers/GamePlayData.h"
#include "content/readers/JsonValues.h"

#include <sstream>

namespace content::gameplay {

using platform::JsonNode;

namespace {

constexpr double kMaxLength = 2000;
// The shift is sideways and may go either way, so the limit applies to both signs.
constexpr double kMaxShift = 50;

// The names must match exactly, including case.
CurveCamera ReadCurveCamera(const JsonNode& node) {
    const std::string name = node.AsString();
    if (name == "turn") return CurveCamera::Turn;
    if (name == "left") return CurveCamera::Left;
    if (name == "reset") return CurveCamera::Reset;
    if (name == "shift") return CurveCamera::Shift;
    node.Fail("expected \"turn\", \"left\", \"reset\" or \"shift\", found \"" + name + "\"");
}

// The kind decides which keys are allowed. A straight section keeps the defaults of Section: no
// shift, and a camera value that was not read from the file.
Section ReadSection(const JsonNode& node) {
    Section section;
    const std::string kind = node["kind"].AsString();
    if (kind == "straight") {
        node.OnlyKeys({"kind", "length"});
    } else if (kind == "curved") {
        // "seconds" is accepted for every curved section at this point, so that a misplaced one
        // gets the more specific message below.
        node.OnlyKeys({"kind", "length", "shift", "camera", "seconds"});
        section.curved = true;
        section.shift = float(node["shift"].AsNumber(-kMaxShift, kMaxShift));
        section.camera = ReadCurveCamera(node["camera"]);
        if (section.camera == CurveCamera::Shift)
            section.seconds = ReadPositive(node["seconds"], 60);
        else if (node.Has("seconds"))
            node["seconds"].Fail("only a \"shift\" section has its own seconds (the others take 5 s)");
    } else {
        node["kind"].Fail("expected \"straight\" or \"curved\", found \"" + kind + "\"");
    }
    // Both kinds need a length, so it is read once after the branches.
    section.length = ReadPositive(node["length"], kMaxLength);
    return section;
}

} // namespace

// One curved section is enough; a level with no sections counts as not curved.
bool Level::isCurved() const {
    for (const Section& s : sections)
        if (s.curved) return true;
    return false;
}

// Summed anew on each call, so it is the track's length only once all sections are in place.
float Level::length() const {
    float total = 0;
    for (const Section& s : sections)
        total += s.length;
    return total;
}

// Builds the level step by step, where the later checks rely on the earlier fields. The player's
// tuning is used only for the width check and the finale layouts only by ReadFinale.
Level ReadLevel(const JsonNode& root, std::string file, const PlayerTuning& player,
                const FinaleLayouts& finales) {
    root.OnlyKeys({"width", "sections", "endPoint", "finale", "completePicture", "par", "hazards"});
    Level level;
    level.file = std::move(file);
    const JsonNode width = root["width"];
    level.width = ReadPositive(width, 100);
    // The ball's centre is held within the track width; a narrower floor would let it roll off.
    if (level.width < player.trackWidth) {
        std::ostringstream s;
        s << "the track is " << level.width << " wide, narrower than the player's trackWidth "
          << player.trackWidth << " (gameplay.json)";
        width.Fail(s.str());
    }
    const JsonNode sections = root["sections"];
    if (sections.size() == 0) sections.Fail("a level needs at least one section");
    for (std::size_t i = 0, count = sections.ListSize(); i < count; ++i)
        level.sections.push_back(ReadSection(sections.at(i)));
    level.endPoint = ReadVec3(root["endPoint"]);
    level.finaleLayout = ReadFinale(root["finale"], finales);
    // The kind is taken from the layout just read, so the two fields cannot disagree.
    level.finale = KindOf(level.finaleLayout);
    level.completePicture = root["completePicture"].AsString();
    if (level.completePicture.empty()) root["completePicture"].Fail("expected a picture name");
    // ReadBallRow admits only numbers of the ball table, and the shift turns the row back into the
    // number: 64 is row 5, and 2 << 5 is 64.
    level.par = 2 << ReadBallRow(root["par"]);
    // Must follow the sections and the width, because length() adds up the sections and hazards
    // are placed within both measures. Without the key the level has no hazards.
    if (root.Has("hazards")) level.hazards = ReadHazards(root["hazards"], level.length(), level.width);
    return level;
}

} // namespace content::gameplay
