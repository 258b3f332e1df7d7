#include "content/shared/PersistentObjects.h"

#include "content/readers/GameConfig.h"
#include "content/shared/ServicesSetup.h"
#include "game/data/DataManager.h"
#include "game/services/AnalyticsStartup.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/RemoteValues.h"
#include "platform/store/Store.h"

namespace content {

namespace {

// The facade with its ad controller, the analytics start-up and the event analytics handler, on one
// object that the facade marks to survive scene loads, so callers can always reach all three.
void CreateServices(platform::Engine& engine, const GameConfig& config) {
    auto batch = engine.Build();
    platform::GameObject& services = engine.CreateObject("Services");
    auto& ads = services.AddComponent<game::AdMediationController>();
    ads.SdkKey = config.sdkKey;
    ads.BannerAdUnitId = config.bannerAdUnitId;
    ads.InterstitialAdUnitId = config.interstitialAdUnitId;
    ads.RewardedAdUnitId = config.rewardedAdUnitId;
    ads.MRecAdUnitId = config.mrecAdUnitId;
    ads.SetEnabled(false); // until the remote settings arrive
    services.AddComponent<game::RemoteValues>().AdManager = &ads;
    services.AddComponent<game::AnalyticsStartup>();
    services.AddComponent<game::EventAnalyticsHandler>();
}

} // namespace

GameConfig LoadRunConfig(const RunSettings& settings) {
    return LoadGameConfig(
        {settings.contentDir / "config.json", settings.configFiles, settings.configOverrides});
}

void CreatePersistentObjects(platform::Engine& engine, const RunSettings& settings) {
    const GameConfig config = LoadRunConfig(settings);
    // The services before any object subscribes to them, once the configuration is known to be good, so
    // a run refused for a bad value leaves no telemetry session behind.
    InstallServices(engine, settings, config);
    // A run asked to play a given level row: the DataManager reads it like any stored row.
    if (settings.levelNo) platform::Store::Current().SetInt("LevelNo", *settings.levelNo);
    // DataManager marks its own object to survive scene loads when it wakes.
    engine.CreateObject("DataManager").AddComponent<game::DataManager>();
    CreateServices(engine, config);
}

void EnsurePersistentObjects(platform::Engine& engine, const RunSettings& settings) {
    if (game::DataManager::Instance) return;
    CreatePersistentObjects(engine, settings);
}

} // namespace content
