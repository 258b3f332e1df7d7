#include "content/readers/EffectsData.h"

#include "content/readers/JsonValues.h"

namespace content::effects {

using platform::JsonNode;

namespace {

constexpr double kLargest = 10000; // metres, seconds: more is a typing mistake

float Number(const JsonNode& node, double min, double max) {
    return float(node.AsNumber(min, max));
}

float OptionalNumber(const JsonNode& node, std::string_view key, float fallback, double min, double max) {
    return node.Has(key) ? Number(node[key], min, max) : fallback;
}

platform::Vec2 ReadVec2(const JsonNode& node) {
    if (node.size() != 2) node.Fail("expected [x, z], found " + std::to_string(node.size()) + " numbers");
    return {node.at(0).AsFloat(), node.at(1).AsFloat()};
}

platform::water::Wave ReadWave(const JsonNode& node) {
    node.OnlyKeys({"direction", "amplitude", "length", "speed"});
    const platform::Vec2 direction = ReadVec2(node["direction"]);
    if (glm::length(direction) < 1e-6f) node["direction"].Fail("expected a direction, found [0, 0]");
    return {direction, Number(node["amplitude"], 0, 10), ReadPositive(node["length"], kLargest),
            Number(node["speed"], -100, 100)};
}

FloatingData ReadFloating(const JsonNode& node, float repeat) {
    node.OnlyKeys({"mesh", "color", "x", "z", "scale", "draft", "drift", "period", "spin"});
    const std::string mesh = node["mesh"].AsString();
    if (mesh.empty()) node["mesh"].Fail("expected a mesh name, found \"\"");
    return {mesh,
            ReadColor(node["color"]),
            Number(node["x"], -kLargest, kLargest),
            Number(node["z"], 0, repeat),
            ReadPositive(node["scale"], 100),
            OptionalNumber(node, "draft", 0.2f, -100, 100),
            OptionalNumber(node, "drift", 0, 0, 1000),
            node.Has("period") ? ReadPositive(node["period"], kLargest) : 30.0f,
            OptionalNumber(node, "spin", 0, -3600, 3600)};
}

SupportsData ReadSupports(const JsonNode& node) {
    node.OnlyKeys({"every", "width", "color"});
    return {ReadPositive(node["every"], kLargest), ReadPositive(node["width"], 100),
            ReadColor(node["color"])};
}

WaterData ReadWater(const JsonNode& node) {
    node.OnlyKeys({"level", "size", "ahead", "waves", "shallow", "deep", "foam", "shoreWidth", "deepDistance",
                   "ripples", "splashSpeed", "floating", "supports"});
    WaterData w;
    w.level = Number(node["level"], -100, 0);
    w.size = ReadVec2(node["size"]);
    if (!(w.size.x > 0 && w.size.y > 0 && w.size.x <= kLargest && w.size.y <= kLargest))
        node["size"].Fail("expected two sizes above 0 and at most 10000");
    w.ahead = Number(node["ahead"], -kLargest, kLargest);
    const JsonNode waves = node["waves"];
    if (waves.size() > platform::water::WaterSurface::kWaves)
        waves.Fail("expected at most " + std::to_string(platform::water::WaterSurface::kWaves) +
                   " waves, found " + std::to_string(waves.size()));
    for (std::size_t i = 0; i < waves.size(); ++i)
        w.waves.push_back(ReadWave(waves.at(i)));
    w.shallow = ReadColor(node["shallow"]);
    w.deep = ReadColor(node["deep"]);
    w.foam = ReadColor(node["foam"]);
    w.shoreWidth = Number(node["shoreWidth"], 0, 100);
    w.deepDistance = ReadPositive(node["deepDistance"], kLargest);
    const JsonNode ripples = node["ripples"];
    ripples.OnlyKeys({"lifetime", "speed", "length", "height"});
    w.rippleLifetime = ReadPositive(ripples["lifetime"], 60);
    w.rippleSpeed = ReadPositive(ripples["speed"], 100);
    w.rippleLength = ReadPositive(ripples["length"], 100);
    w.rippleHeight = Number(ripples["height"], 0, 10);
    w.splashSpeed = ReadPositive(node["splashSpeed"], 1000);
    w.repeat = 0;
    if (node.Has("floating")) {
        const JsonNode floating = node["floating"];
        floating.OnlyKeys({"repeat", "objects"});
        w.repeat = ReadPositive(floating["repeat"], kLargest);
        const JsonNode objects = floating["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i)
            w.floating.push_back(ReadFloating(objects.at(i), w.repeat));
    }
    if (node.Has("supports")) w.supports = ReadSupports(node["supports"]);
    return w;
}

OrbitData ReadOrbit(const JsonNode& node) {
    node.OnlyKeys({"radius", "height", "degreesPerSecond", "fieldOfView", "priority"});
    return {ReadPositive(node["radius"], 1000), Number(node["height"], -1000, 1000),
            Number(node["degreesPerSecond"], -3600, 3600), ReadPositive(node["fieldOfView"], 179),
            node.GetInt("priority", 100, 0, 1000000)};
}

BumperData ReadBumper(const JsonNode& node) {
    node.OnlyKeys({"frequency", "dampingRatio", "merge", "spike", "glass", "wall"});
    const float ratio = Number(node["dampingRatio"], 0, 1);
    if (ratio <= 0) node["dampingRatio"].Fail("expected a number above 0 (1 is critically damped)");
    return {ReadPositive(node["frequency"], 60),
            ratio,
            ReadVec3(node["merge"]),
            ReadVec3(node["spike"]),
            ReadVec3(node["glass"]),
            ReadVec3(node["wall"])};
}

} // namespace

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
    if (!std::filesystem::exists(file)) return {};
    return ReadEffects(platform::LoadJsonFile(file, kEffectsFile));
}

} // namespace content::effects
