#pragma once
// The services side of a run: where telemetry goes, the timeline actions that script advert outcomes,
// and what the run's summary tells about telemetry and adverts.
#include "content/readers/GameConfig.h"
#include "content/shared/RunSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Timeline.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace content {

// --telemetry-dir, else <data-dir>/telemetry.
std::filesystem::path TelemetryDir(const RunSettings& settings);

// Points the engine's services at the run's telemetry folder. Each run is a new session, numbered in
// <telemetry-dir>/session, so the appended files tell runs apart. With upload on and a collector's
// address configured, events are also queued in <data-dir>/upload and sent there, and the remote
// settings are fetched from theirs. Call before any object subscribes.
void InstallServices(platform::Engine& engine, const RunSettings& settings, const GameConfig& config);

// ad_load_fails, ad_fills, ad_display_fails, ad_reward, ad_close.
void AddServiceActions(platform::ActionRegistry& actions);

// "telemetry": events per service; "adverts": the state of the ad controller and the simulated network.
void ReportServices(platform::Engine& engine, nlohmann::json& report);

} // namespace content
