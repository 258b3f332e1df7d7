#include "content/PersistentObjects.h"

#include "game/data/DataManager.h"
#include "platform/store/Store.h"

namespace content {

void CreatePersistentObjects(platform::Engine& engine, const RunSettings& settings) {
    // A run asked to play a given level row: the DataManager reads it like any stored row.
    if (settings.levelNo) platform::Store::Current().SetInt("LevelNo", *settings.levelNo);
    // DataManager marks its own object to survive scene loads when it wakes.
    engine.CreateObject("DataManager").AddComponent<game::DataManager>();
}

} // namespace content
