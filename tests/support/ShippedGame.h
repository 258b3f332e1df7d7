#pragma once
// The shipped game on a test's world, as a run of numroll has it: the built-in content (or a copy of it)
// and the store in the world's data folder.
#include "content/Game.h"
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

} // namespace testing_support
