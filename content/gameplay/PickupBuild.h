#pragma once
// Builds a level's magnet and skin pickups into the active scene, under the level's parent object.
#include "content/readers/GamePlayData.h"
#include "platform/core/Engine.h"

#include <vector>

namespace content::gameplay {

// Each pickup stands on the floor with a trigger box the player ball rolls into; a skin pickup carries
// one inactive preview per skin, in skin order.
void BuildPickups(const Level& level, platform::Transform& levelRoot, const std::vector<Skin>& skins);

} // namespace content::gameplay
