#pragma once
// The skin a run shows: the stored selection, or skin 0 when the store holds no skin there (edited, or
// written by a version with other skins), which would otherwise fail every start. The stored selection
// stays as it is.
#include "game/data/DataManager.h"

namespace game {

// `who` names the manager in the one log line written for a stored value that is no skin.
int SkinToShow(const DataManager& data, const char* who);

} // namespace game
