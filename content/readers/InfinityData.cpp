// Reading infinity.json (format in content/README.md).
#include "content/readers/InfinityData.h"

#include "content/readers/JsonValues.h"
#include "game/infinity/TierNames.h"

#include <algorithm>
#include <set>

namespace content::infinity {

using platform::JsonNode;

namespace {

constexpr const char* kFile = "infinity.json";

// Fills EndlessTuning by position, so the order must follow the struct's. The range of startZ is
// only a first check here; ReadPatches later holds it between the two triggers.
EndlessTuning ReadPlayer(const JsonNode& node) {
    node.OnlyKeys({"forwardSpeed", "sideSpeed", "trackWidth", "touchSensitivity", "startZ", "chainSpeed"});
    return {ReadPositive(node["forwardSpeed"], 100), ReadPositive(node["sideSpeed"], 1000),
            ReadPositive(node["trackWidth"], 100),   ReadPositive(node["touchSensitivity"], 100),
            float(node["startZ"].AsNumber(0, 1000)), ReadPositive(node["chainSpeed"], 1000)};
}

// Fills data.tiers and data.numbers. The number of tiers found here later limits the "tier" values
// that ReadPatch accepts.
void ReadBalls(const JsonNode& node, InfinityData& data) {
    node.OnlyKeys({"tiers", "numbers"});
    const JsonNode tiers = node["tiers"];
    if (tiers.size() == 0) tiers.Fail("the table needs at least one tier");
    // The best score and the telemetry name a tier by its fixed suffix, so the faces must read the same.
    for (std::size_t i = 0, count = tiers.ListSize(); i < count; ++i) {
        const JsonNode tier = tiers.at(i);
        // This check comes before TierSuffix, so that function is asked only for tiers below
        // kNamedTiers.
        if (i >= std::size_t(game::kNamedTiers))
            tier.Fail("at most " + std::to_string(game::kNamedTiers) +
                      " tiers: the best score and telemetry name only \"\", \"A\", \"B\" and \"C\"");
        std::string suffix = tier.AsString();
        const std::string named = game::TierSuffix(std::int32_t(i));
        if (suffix != named)
            tier.Fail("tier " + std::to_string(i) + " must be named \"" + named +
                      "\", as the best score and telemetry name it, not \"" + suffix + "\"");
        data.tiers.push_back(std::move(suffix));
    }
    // The looks are listed once and not per tier: entry 0 is for the number 2 and entry 12 for
    // 8192, in whichever tier the ball is.
    const JsonNode numbers = node["numbers"];
    if (numbers.size() != kNumbersPerTier)
        numbers.Fail("expected " + std::to_string(kNumbersPerTier) + " looks (2 ... 8192), found " +
                     std::to_string(numbers.size()));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const JsonNode look = numbers.at(i);
        look.OnlyKeys({"scale", "color"});
        data.numbers.push_back({ReadPositive(look["scale"], 10), ReadColor(look["color"])});
    }
}

// A power of two from 2 to 8192: its place among the numbers of a tier.
int NumberPlace(const JsonNode& node) {
    const int number = node.AsInt(2, 8192);
    // A power of two has a single bit set, so clearing its lowest set bit leaves 0: 8 & 7 is 0,
    // while 12 & 11 is 8 and is refused.
    if ((number & (number - 1)) != 0) node.Fail(std::to_string(number) + " is not a power of two");
    int place = 0;
    // For 16 the loop passes 2, 4 and 8 and stops at place 3. It would give 12 the same place, so
    // the check above has to come first.
    while ((2 << place) < number)
        ++place;
    return place;
}

// Length is the patch's own, so data.patchLength must be set before anything on a patch is read.
float ReadOnPatch(const JsonNode& node, double length) {
    return float(node.AsNumber(0, length));
}

// Sideways the limit is the track width the ball keeps to, not the wider patch: a trackWidth of 5
// allows x from -2.5 to 2.5. Everything placed through here is thus within the range of the ball's
// centre.
platform::Vec2 ReadSpot(const JsonNode& node, const InfinityData& data) {
    if (node.size() != 2) node.Fail("expected [x, z]");
    const double half = 0.5 * data.player.trackWidth;
    return {float(node.at(0).AsNumber(-half, half)), ReadOnPatch(node.at(1), data.patchLength)};
}

// Reads a patch that has a layout of its own. Each list is optional and stays empty when its key
// is missing. The tiers, the track width and the patch length must already be in data.
Patch ReadPatch(const JsonNode& node, const InfinityData& data) {
    node.OnlyKeys({"name", "balls", "spikes", "walls", "magnets", "skinPickups"});
    Patch patch{node["name"].AsString(), {}, {}, {}, {}, {}};
    const int tiers = int(data.tiers.size());
    if (node.Has("balls")) {
        const JsonNode balls = node["balls"];
        for (std::size_t i = 0, count = balls.ListSize(); i < count; ++i) {
            const JsonNode ball = balls.at(i);
            ball.OnlyKeys({"number", "tier", "at"});
            const int tier = ball["tier"].AsInt(0, tiers - 1);
            // Tiers follow one another in blocks of 13 rows. The number 8 in tier 1 has place 2
            // and so becomes row 13 + 2 = 15, which RowNumber and RowTier turn back into 8 and 1.
            patch.balls.push_back(
                {tier * kNumbersPerTier + NumberPlace(ball["number"]), ReadSpot(ball["at"], data)});
        }
    }
    const auto readSpots = [&](const char* key, std::vector<platform::Vec2>& out) {
        if (!node.Has(key)) return;
        const JsonNode spots = node[key];
        for (std::size_t i = 0, count = spots.ListSize(); i < count; ++i)
            out.push_back(ReadSpot(spots.at(i), data));
    };
    readSpots("spikes", patch.spikes);
    readSpots("magnets", patch.magnets);
    readSpots("skinPickups", patch.skinPickups);
    if (node.Has("walls")) {
        const JsonNode walls = node["walls"];
        for (std::size_t i = 0, count = walls.ListSize(); i < count; ++i) {
            const JsonNode wall = walls.at(i);
            wall.OnlyKeys({"number", "tier", "z"});
            // Called only for its check that the number is a power of two from 2 to 8192. The
            // place is dropped, because a wall stores the number and tier themselves and not a
            // row.
            NumberPlace(wall["number"]);
            patch.walls.push_back({wall["number"].AsInt(), wall["tier"].AsInt(0, tiers - 1),
                                   ReadOnPatch(wall["z"], data.patchLength)});
        }
    }
    return patch;
}

// Each patch's last-patch trigger must come before its next-patch trigger, and the ball must start
// beyond the starting patch's last-patch trigger, or a patch would be hidden under the ball.
void ReadPatches(const JsonNode& node, InfinityData& data) {
    node.OnlyKeys({"length", "width", "lastTriggerZ", "nextTriggerZ", "ring"});
    // The length and width come first: the triggers are checked against the length, and so is
    // every z in the ring below.
    data.patchLength = ReadPositive(node["length"], 10000);
    data.patchWidth = ReadPositive(node["width"], 100);
    if (data.patchWidth < data.player.trackWidth)
        node["width"].Fail("the patch is narrower than the track width the ball keeps to");
    data.lastTriggerZ = ReadOnPatch(node["lastTriggerZ"], data.patchLength);
    data.nextTriggerZ = ReadOnPatch(node["nextTriggerZ"], data.patchLength);
    if (data.nextTriggerZ <= data.lastTriggerZ)
        node["nextTriggerZ"].Fail("the next-patch trigger must lie beyond the last-patch trigger");
    // Both ends are excluded. With triggers at 10 and 50, a start at 10 or 50 is refused and one
    // at 12 is accepted.
    if (data.player.startZ <= data.lastTriggerZ || data.player.startZ >= data.nextTriggerZ)
        node["lastTriggerZ"].Fail("the ball's start (player.startZ) must lie between the two triggers");
    const JsonNode ring = node["ring"];
    if (ring.size() < 2) ring.Fail("the ring needs at least two patches");
    std::set<std::string> names;
    // Repeats are filled in after the whole ring is read, so a patch may repeat one that comes
    // later in the list.
    std::vector<std::size_t> repeats; // ring places of the patches that repeat another's layout
    for (std::size_t i = 0, count = ring.ListSize(); i < count; ++i) {
        const JsonNode entry = ring.at(i);
        Patch patch;
        // Only the name is set for now. The patch is still added below, so that places in
        // data.patches match places in the ring.
        if (entry.Has("repeats")) {
            entry.OnlyKeys({"name", "repeats"});
            patch.name = entry["name"].AsString();
            repeats.push_back(i);
        } else {
            patch = ReadPatch(entry, data);
        }
        // Names must be unique because a repeat finds its original by name alone.
        if (!names.insert(patch.name).second) entry["name"].Fail("\"" + patch.name + "\" is used twice");
        data.patches.push_back(std::move(patch));
    }
    for (std::size_t i : repeats) {
        const JsonNode repeated = ring.at(i)["repeats"];
        const std::string name = repeated.AsString();
        const auto original = std::find_if(data.patches.begin(), data.patches.end(),
                                           [&](const Patch& p) { return p.name == name; });
        // The original must not be a repeat itself. That rules out chains and a patch repeating
        // itself, and it makes the order of this loop irrelevant, since no copy is taken from a
        // patch still waiting for its layout.
        const bool ownLayout = original != data.patches.end() &&
                               std::find(repeats.begin(), repeats.end(),
                                         std::size_t(original - data.patches.begin())) == repeats.end();
        if (!ownLayout) repeated.Fail("\"" + name + "\" is no patch of the ring with a layout of its own");
        // The layout is copied whole, then given back the name of its own place, so the names in
        // the ring stay unique. Later changes to one patch do not reach the other.
        Patch copy = *original;
        copy.name = data.patches[i].name;
        data.patches[i] = std::move(copy);
    }
}

} // namespace

// Row 15 is place 2 of its tier, and 2 << 2 gives 8. The row must not be negative.
int RowNumber(int row) {
    return 2 << (row % kNumbersPerTier);
}

// Rows 0 to 12 are tier 0 and row 13 opens tier 1. The row must not be negative here either.
int RowTier(int row) {
    return row / kNumbersPerTier;
}

// The order of the three reads matters: ReadPatches needs the player's trackWidth and startZ to
// check against, and the number of tiers from ReadBalls.
InfinityData LoadInfinityData(const std::filesystem::path& contentDir) {
    const JsonNode root = platform::LoadJsonFile(contentDir / kFile, kFile);
    root.OnlyKeys({"player", "balls", "patches"});
    InfinityData data;
    data.player = ReadPlayer(root["player"]);
    ReadBalls(root["balls"], data);
    ReadPatches(root["patches"], data);
    return data;
}

} // namespace content::infinity
