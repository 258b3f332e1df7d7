#pragma once
// The objects that exist before the first scene and survive every scene load: the player's progress
// store (DataManager) now, the services after it.
#include "content/Game.h"

namespace content {

// Call once, after the store is current and before the first scene loads.
void CreatePersistentObjects(platform::Engine& engine, const RunSettings& settings);

} // namespace content
