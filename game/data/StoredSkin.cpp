/*
 * Accepts a stored skin number from 0 to kSkinCount - 1, so 8 is shown as it is, while 9 or -1 is
 * logged and answered with 0.
 */
#include "game/data/StoredSkin.h"

#include "platform/core/Log.h"

#include <string>

namespace game {

int SkinToShow(const DataManager& data, const char* who) {
    const int stored = data.CurrentBallGetSet();
    if (stored >= 0 && stored < DataManager::kSkinCount) return stored;
    platform::Log::Message(std::string(who) + ": stored CurrentBall " + std::to_string(stored) +
                           " is not one of the " + std::to_string(DataManager::kSkinCount) +
                           " skins; showing skin 0 for this run");
    return 0;
}

} // namespace game
