#pragma once
// A small scene that shows the engine's pieces working together: a ball rolling along a box track,
// pulled sideways by a finger, watched by a camera, until it rolls off the far end and falls.
#include <nlohmann/json.hpp>

namespace content::demo {

inline constexpr const char* kSceneName = "Demo";

void Build();
void Report(nlohmann::json& report);

} // namespace content::demo
