#pragma once
// What both game scenes read from the data files: the camera tuning (gameplay.json) and the nine ball
// skins (skins.json). Formats are in content/README.md.
#include "platform/core/JsonData.h"
#include "platform/core/Math.h"

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct CameraTuning {
    platform::Vec3 target;     // camera target point relative to the ball at the start
    platform::Vec3 followAxis; // straight-track factors of the target's position
    platform::Vec3 follow;     // virtual camera offset from the target
    platform::Vec3 aim;        // the point the camera looks at, from the target (turned with its heading)
    float fieldOfView;
    float screenY;
};

struct Skin {
    std::string name;
    std::string texture;
};

inline constexpr int kSkins = 9;

CameraTuning ReadCamera(const platform::JsonNode& node);
std::vector<Skin> ReadSkins(const platform::JsonNode& root);

// A data file of the content folder, by its name there.
platform::JsonNode LoadDataFile(const std::filesystem::path& contentDir, const std::string& name);

} // namespace content
