// A level's magnet and skin pickups, from its "hazards" list, placed along its track.
#include "content/shared/Pickups.h"
#include "content/gameplay/HazardBuild.h"
#include "content/gameplay/PickupBuild.h"

namespace content::gameplay {

using namespace platform;

void BuildPickups(const Level& level, Transform& levelRoot, const std::vector<Skin>& skins) {
    const auto onTrack = [&](const std::vector<PickupPlacement>& placements) {
        std::vector<Vec2> spots;
        for (const PickupPlacement& at : placements)
            spots.push_back({TrackCentreX(level, at.z) + at.x, at.z});
        return spots;
    };
    content::BuildPickups(onTrack(level.hazards.magnets), onTrack(level.hazards.skinPickups), levelRoot,
                          skins);
}

} // namespace content::gameplay
