#pragma once
// The objects that exist before the first scene and survive every scene load: the player's progress
// store (DataManager) and the services (the telemetry facade with its ad controller, the analytics
// start-up and the event analytics handler).
#include "content/shared/RunSettings.h"
#include "platform/core/Engine.h"

#include "content/readers/GameConfig.h"
#include <nlohmann/json.hpp>

namespace content {

// Call once, after the store is current and before the first scene loads. Installs the services for the
// run (InstallServices). Throws platform::DataError on a bad configuration value, before anything is made.
void CreatePersistentObjects(platform::Engine& engine, const RunSettings& settings);

// The same, unless an earlier scene of the run has made them. The first scene of a run calls it before
// building its own objects: the splash when the app starts as players start it, or the scene a run is
// started in directly.
void EnsurePersistentObjects(platform::Engine& engine, const RunSettings& settings);

// The run's configuration: <content-dir>/config.json, then --config-file files, then --config values.
GameConfig LoadRunConfig(const RunSettings& settings);

} // namespace content
