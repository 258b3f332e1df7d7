/*
 * Turns JSON nodes into checked plain values for the scene builders. LoadDataFile gives a file's
 * root node. ReadSkins takes such a root, while ReadCamera takes whichever node directly holds the
 * camera's keys.
 */
#include "content/readers/SceneData.h"

#include "content/readers/JsonValues.h"

namespace content {

using platform::JsonNode;

JsonNode LoadDataFile(const std::filesystem::path& contentDir, const std::string& name) {
    return platform::LoadJsonFile(contentDir / name, name);
}

CameraTuning ReadCamera(const JsonNode& node) {
    node.OnlyKeys({"target", "followAxis", "follow", "aim", "fieldOfView", "screenY"});
    // Filled by position in the order of CameraTuning's fields; the first four are all Vec3, so a
    // swap would still compile.
    return {ReadVec3(node["target"]),
            ReadVec3(node["followAxis"]),
            ReadVec3(node["follow"]),
            ReadVec3(node["aim"]),
            ReadPositive(node["fieldOfView"], 179),
            float(node["screenY"].AsNumber(0, 1))};
}

std::vector<Skin> ReadSkins(const JsonNode& root) {
    root.OnlyKeys({"skins"});
    const JsonNode list = root["skins"];
    // A list of 8 or 10 fails before any entry is read.
    if (list.size() != kSkins)
        list.Fail("expected " + std::to_string(kSkins) + " skins, found " + std::to_string(list.size()));
    std::vector<Skin> skins;
    for (std::size_t i = 0, count = list.ListSize(); i < count; ++i) {
        const JsonNode skin = list.at(i);
        skin.OnlyKeys({"name", "texture"});
        skins.push_back({skin["name"].AsString(), skin["texture"].AsString()});
    }
    return skins;
}

} // namespace content
