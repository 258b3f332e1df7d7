#pragma once
// Builds magnet and skin pickups into the active scene, for the levels and the endless patches alike.
#include "content/readers/SceneData.h"
#include "platform/core/Engine.h"

#include <vector>

namespace content {

// Each pickup stands on the floor under `root` with a trigger box the player ball rolls into, at the
// given x and z in the root's space; a skin pickup carries one inactive preview per skin, in skin order.
void BuildPickups(const std::vector<platform::Vec2>& magnets, const std::vector<platform::Vec2>& skinPickups,
                  platform::Transform& root, const std::vector<Skin>& skins);

} // namespace content
