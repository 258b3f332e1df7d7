/*
 * Turns effects.json into an EffectsData whose numbers have all passed a range check.
 * LoadEffectsData decides whether there is a file to read, and ReadEffects passes each part that
 * is present to its own reader. The readers of objects first refuse unknown keys, so a misspelt
 * optional key is reported instead of silently falling back to its default. Many results are brace
 * lists filled by position, so the order of the values must follow the order of the struct's
 * fields in the header. No state is shared; the one value passed between readers is the water's
 * repeat, which limits where floating objects may stand.
 */
#include "content/readers/EffectsData.h"

#include "content/readers/JsonValues.h"

#include <system_error>

namespace content::effects {

using platform::JsonNode;

namespace {

// Every number has a range that keeps a typing mistake from costing memory, time or a broken picture:
// lengths and times that divide or step start well above 0, distances end at kLargest.
constexpr double kLargest = 10000;       // metres, seconds: more is a typing mistake
constexpr double kDirectionLimit = 1000; // of a direction's components, so its length stays finite
constexpr double kKnockLimit = 10;       // metres of a camera knock
constexpr std::size_t kMeshNameBytes = 100;

// The range is checked on the double, before the value is narrowed to float.
float Number(const JsonNode& node, double min, double max) {
    return float(node.AsNumber(min, max));
}

// The fallback stands in only for an absent key: a key that is present but out of range still
// fails. The fallback itself is not range checked, so keep it within the limits given beside it.
float OptionalNumber(const JsonNode& node, std::string_view key, float fallback, double min, double max) {
    return node.Has(key) ? Number(node[key], min, max) : fallback;
}

// The direction is returned as written, not normalised. One shorter than 0.001 is refused because
// it points nowhere usable: [0, 0.0005] fails, while [0, 5] passes and keeps its length of 5.
platform::Vec2 ReadDirection(const JsonNode& node) {
    if (node.size() != 2) node.Fail("expected [x, z], found " + std::to_string(node.size()) + " numbers");
    const platform::Vec2 direction{Number(node.at(0), -kDirectionLimit, kDirectionLimit),
                                   Number(node.at(1), -kDirectionLimit, kDirectionLimit)};
    if (glm::length(direction) < 1e-3f) node.Fail("expected a direction, found [0, 0] or nearly");
    return direction;
}

// Both sides start at 1 metre, so the water cannot have an empty or inverted area.
platform::Vec2 ReadSize(const JsonNode& node) {
    if (node.size() != 2) node.Fail("expected [x, z], found " + std::to_string(node.size()) + " numbers");
    return {Number(node.at(0), 1, kLargest), Number(node.at(1), 1, kLargest)};
}

// An amplitude of 0 is accepted and gives a flat wave, but the length starts at 0.1 because a wave
// of no length has no shape. The speed may be negative.
platform::water::Wave ReadWave(const JsonNode& node) {
    node.OnlyKeys({"direction", "amplitude", "length", "speed"});
    return {ReadDirection(node["direction"]), Number(node["amplitude"], 0, 10),
            Number(node["length"], 0.1, kLargest), Number(node["speed"], -100, 100)};
}

// The repeat limits z, so an object stands within one pattern: with a repeat of 40, a z of 41 is
// refused. The last four values are optional and have defaults.
FloatingData ReadFloating(const JsonNode& node, float repeat) {
    node.OnlyKeys({"mesh", "color", "x", "z", "scale", "draft", "drift", "period", "spin"});
    const std::string mesh = node["mesh"].AsString(kMeshNameBytes);
    if (mesh.empty()) node["mesh"].Fail("expected a mesh name, found \"\"");
    return {mesh,
            ReadColor(node["color"]),
            Number(node["x"], -kLargest, kLargest),
            Number(node["z"], 0, repeat),
            Number(node["scale"], 0.01, 100),
            OptionalNumber(node, "draft", 0.2f, -100, 100),
            OptionalNumber(node, "drift", 0, 0, 1000),
            OptionalNumber(node, "period", 30, 0.1, kLargest),
            OptionalNumber(node, "spin", 0, -3600, 3600)};
}

// The smallest spacing of 1 metre also bounds the number of supports: 100 metres of track need
// about 100 at most.
SupportsData ReadSupports(const JsonNode& node) {
    node.OnlyKeys({"every", "width", "color"});
    return {Number(node["every"], 1, kLargest), Number(node["width"], 0.01, 100), ReadColor(node["color"])};
}

// WaterData's plain floats have no initial values, so each one has to be assigned here. A field
// added to the struct needs its own line in this function and its key in the list below.
WaterData ReadWater(const JsonNode& node) {
    node.OnlyKeys({"level", "size", "ahead", "waves", "shallow", "deep", "foam", "shoreWidth", "deepDistance",
                   "ripples", "splashSpeed", "floating", "supports"});
    WaterData w;
    // The upper limit of 0 is the top of the track's floor, so the water at rest cannot stand
    // above the track.
    w.level = Number(node["level"], -100, 0);
    w.size = ReadSize(node["size"]);
    w.ahead = Number(node["ahead"], -kLargest, kLargest);
    const JsonNode waves = node["waves"];
    // The list may not be longer than the number of waves the water surface supports.
    const std::size_t waveCount = waves.SizeAtMost(platform::water::WaterSurface::kWaves);
    for (std::size_t i = 0; i < waveCount; ++i)
        w.waves.push_back(ReadWave(waves.at(i)));
    w.shallow = ReadColor(node["shallow"]);
    w.deep = ReadColor(node["deep"]);
    w.foam = ReadColor(node["foam"]);
    w.shoreWidth = Number(node["shoreWidth"], 0.01, 100);
    w.deepDistance = Number(node["deepDistance"], 0.01, kLargest);
    const JsonNode ripples = node["ripples"];
    ripples.OnlyKeys({"lifetime", "speed", "length", "height"});
    w.rippleLifetime = Number(ripples["lifetime"], 0.05, 60);
    w.rippleSpeed = Number(ripples["speed"], 0.01, 100);
    w.rippleLength = Number(ripples["length"], 0.01, 100);
    w.rippleHeight = Number(ripples["height"], 0, 10);
    w.splashSpeed = Number(node["splashSpeed"], 0.01, 1000);
    // Set even when there is no scatter, because the field would otherwise be left uninitialised.
    w.repeat = 0;
    if (node.Has("floating")) {
        const JsonNode floating = node["floating"];
        floating.OnlyKeys({"repeat", "objects"});
        // Must be read before the objects, whose z is checked against it.
        w.repeat = Number(floating["repeat"], 1, kLargest);
        const JsonNode objects = floating["objects"];
        const std::size_t count = objects.SizeAtMost(kMaxFloating);
        for (std::size_t i = 0; i < count; ++i)
            w.floating.push_back(ReadFloating(objects.at(i), w.repeat));
    }
    if (node.Has("supports")) w.supports = ReadSupports(node["supports"]);
    return w;
}

// The field of view stays between 1 and 179 degrees, since a perspective view has no meaning at 0
// or 180. The priority is 100 when left out.
OrbitData ReadOrbit(const JsonNode& node) {
    node.OnlyKeys({"radius", "height", "degreesPerSecond", "fieldOfView", "priority"});
    return {Number(node["radius"], 0.01, 1000), Number(node["height"], -1000, 1000),
            Number(node["degreesPerSecond"], -3600, 3600), Number(node["fieldOfView"], 1, 179),
            node.GetInt("priority", 100, 0, 1000000)};
}

// A damping ratio of 1 is critical damping, the upper end here; lower values let the knock swing
// back and forth before it settles. The ratio starts above 0 so that it does settle.
BumperData ReadBumper(const JsonNode& node) {
    node.OnlyKeys({"frequency", "dampingRatio", "merge", "spike", "glass", "wall"});
    return {Number(node["frequency"], 0.01, 60),  Number(node["dampingRatio"], 0.01, 1),
            ReadVec3(node["merge"], kKnockLimit), ReadVec3(node["spike"], kKnockLimit),
            ReadVec3(node["glass"], kKnockLimit), ReadVec3(node["wall"], kKnockLimit)};
}

} // namespace

// A part that is left out stays an empty optional, which is how the builders tell that it is off.
EffectsData ReadEffects(const JsonNode& root) {
    root.OnlyKeys({"water", "orbit", "bumper"});
    EffectsData data;
    if (root.Has("water")) data.water = ReadWater(root["water"]);
    if (root.Has("orbit")) data.orbit = ReadOrbit(root["orbit"]);
    if (root.Has("bumper")) data.bumper = ReadBumper(root["bumper"]);
    return data;
}

EffectsData LoadEffectsData(const std::filesystem::path& contentDir) {
    const std::filesystem::path file = contentDir / kEffectsFile;
    // Only a folder without the file has no effects: a link that leads nowhere is a broken file.
    std::error_code error;
    // symlink_status looks at the link itself and does not follow it. A link with no target
    // therefore counts as existing and goes on to the loader, which fails on it.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return {};
    return ReadEffects(platform::LoadJsonFile(file, kEffectsFile));
}

} // namespace content::effects
