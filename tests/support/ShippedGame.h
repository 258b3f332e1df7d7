#pragma once
// The shipped game on a test's world, as a run of numroll has it: the built-in content (or a copy of it)
// and the store in the world's data folder.
#include "content/Game.h"
#include "content/gameplay/GamePlay.h"
#include "content/shared/PersistentObjects.h"
#include "tests/support/TestWorld.h"

#include <filesystem>

namespace testing_support {

inline content::RunSettings
ShippedSettings(const TestWorld& world,
                const std::filesystem::path& contentDir = content::BuiltInContentDir()) {
    content::RunSettings settings;
    settings.contentDir = contentDir;
    settings.dataDir = world.dataDir();
    return settings;
}

// Installs every scene of the game on the world's engine; no scene is loaded yet.
inline void InstallShippedGame(TestWorld& world,
                               const std::filesystem::path& contentDir = content::BuiltInContentDir()) {
    content::InstallGame(world.engine(), ShippedSettings(world, contentDir));
}

// The level scene as a run starts it: the persistent objects first (storing `settings`' level row, if
// any), then "GamePlay" loaded and its first frame run.
inline void StartShippedGamePlay(TestWorld& world, const content::RunSettings& settings) {
    content::gameplay::Install(world.engine(), settings);
    content::CreatePersistentObjects(world.engine(), settings);
    world.engine().LoadScene("GamePlay");
    world.RunFrames(1);
}

} // namespace testing_support
