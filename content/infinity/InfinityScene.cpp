// Builds the "InfiniteMode" scene: the endless manager with its ball table and the ring of patches (the
// first one the start), the player ball (inactive until the run is set up), the cameras, the HUD with the
// best score and the screens the front end shows in this mode, and the sound manager. Started directly,
// as the first scene of a run, it makes the persistent objects first.
#include "content/infinity/InfinityScene.h"

#include "content/effects/EffectsBuild.h"
#include "content/infinity/EndlessModeStart.h"
#include "content/infinity/InfinityBuild.h"
#include "content/shared/Cameras.h"
#include "content/shared/PersistentObjects.h"
#include "content/shared/Screens.h"
#include "content/shared/SoundAssets.h"
#include "game/common/RunTally.h"
#include "game/data/DataManager.h"
#include "game/frontend/BallSkinSelection.h"
#include "game/frontend/UIManager.h"
#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/BallPhysicsInfinite.h"
#include "game/infinity/GlassBrake.h"
#include "game/infinity/SnakeFollower.h"
#include "platform/core/PictureHold.h"
#include "platform/core/Scene.h"

#include <memory>

namespace content::infinity {

using namespace platform;

namespace {

// What the scene's builder needs, read once by Install and then shared read-only by each load of
// the scene. LoadSceneData fills it by position, so the order of the fields matters.
struct SceneData {
    InfinityData endless;
    CameraTuning camera;
    std::vector<Skin> skins;
    effects::EffectsData effects;
};

SceneData LoadSceneData(const std::filesystem::path& contentDir) {
    return {LoadInfinityData(contentDir), ReadCamera(LoadDataFile(contentDir, "gameplay.json")["camera"]),
            ReadSkins(LoadDataFile(contentDir, "skins.json")), effects::LoadEffectsData(contentDir)};
}

} // namespace

// Fills the HUD frame with the play HUD, the main menu, the gallery and the shop. ConnectHud comes
// last because it reads the flow's BallSelectionScreen, magnetBar and magnetFiller, which must be
// set by then.
game::UIManager& BuildHud(game::InfiniteModeManager& manager, game::BallControllerInfinite& player,
                          const std::vector<Skin>& skins) {
    const HudFrame hud = BuildHudFrame("magnet_filler", "HighScore");
    game::UIManager& flow = *hud.flow;
    BuildPlayHud(flow, flow.GamePlayScreen->transform());
    BuildMainMenu(flow, *hud.canvas);
    BuildGallery(flow, *hud.canvas, skins);
    BuildShop(flow, *hud.canvas);
    ConnectHud(flow, manager, player, *hud.score);
    return flow;
}

// Hands the finished objects to each other: the flow gets the manager, the player and the score
// text, and the player gets the flow's magnet bar and filler. It creates nothing itself.
void ConnectHud(game::UIManager& flow, game::InfiniteModeManager& manager,
                game::BallControllerInfinite& player, Text& best) {
    flow.HighScoreTxt = best;
    flow.InfiniteModeScript = manager;
    flow.PlayerControllerinfinite = player;
    // Neither the screen nor its BallSkinSelection is tested for null, so both must exist before
    // this call.
    flow.BallSelectionScreen->GetComponent<game::BallSkinSelection>()->infinitManger = manager;
    player.magnetBar = flow.magnetBar;
    player.magnetFiller = flow.magnetFiller;
    // The scan reaches only walls that exist at this moment, which is why the run has to be built
    // before the HUD.
    for (game::GlassBrake* wall : Engine::Current().FindObjectsOfType<game::GlassBrake>(true))
        wall->HighScoreTxt = best;
}

// Builds the manager first, since the patches take its _BallsInfo and the player takes the manager
// itself. The player's root is handed back to the manager only once it exists.
EndlessRun BuildEndlessRun(const InfinityData& data, const CameraTuning& camera,
                           const std::vector<Skin>& skins) {
    game::InfiniteModeManager& manager = BuildEndlessManager(data);
    std::vector<GameObject*> ring = BuildPatches(data, manager._BallsInfo, skins);
    // A run begins with the last and the current patch being the same one, the front of the ring.
    // The ring must therefore hold at least one patch.
    manager.LastPatch = *ring.front();
    manager.CurrentPatch = *ring.front();
    const EndlessPlayerRig player = BuildEndlessPlayer(data, camera, skins, manager);
    manager.Player = *player.root;
    // Moving the ring passes on a list of pointers; the patches themselves stay where they are.
    return {&manager, std::move(ring), player};
}

// The order follows what each step takes: the cameras need the player's camera target, the HUD
// needs the manager and the controller, and the effects need the HUD and the player's root.
InfiniteModeParts BuildInfiniteMode(const InfinityData& data, const CameraTuning& camera,
                                    const std::vector<Skin>& skins, const effects::EffectsData& fx) {
    const EndlessRun run = BuildEndlessRun(data, camera, skins);
    GameObject& mainCamera = BuildCameras(camera, *run.player.cameraTarget);
    // The track and the ball come up 0.1 s after the load: until then the screen shows what it did before.
    mainCamera.AddComponent<PictureHold>().until = *run.player.root;
    game::UIManager& ui = BuildHud(*run.manager, *run.player.controller, skins);
    content::AddSoundManager(Engine::Current().CreateObject("SoundManager"));
    GameObject& root = *run.player.root;
    // The virtual camera is looked up below the player's root and dereferenced at once, so the
    // player's hierarchy must contain one.
    effects::AddEffects(fx, {root.transform(), *root.GetComponentInChildren<VirtualCamera>(true), ui});
    return {run, &ui, &mainCamera};
}

// Reads the data before registering, so a bad file throws here and no scene is registered. The
// callback holds the data by shared pointer and a copy of the settings, but the engine by
// reference, so the engine must outlive it.
void Install(Engine& engine, const RunSettings& settings) {
    auto data = std::make_shared<const SceneData>(LoadSceneData(settings.contentDir));
    engine.RegisterScene(kSceneName, [&engine, settings, data](Scene&) {
        EnsurePersistentObjects(engine, settings);
        engine.CreateObject("EndlessMode").AddComponent<EndlessModeStart>();
        BuildInfiniteMode(data->endless, data->camera, data->skins, data->effects);
    });
}

// Writes what can be found at the time of the call. The failures and the load count are written in
// every case, while the best score, patch and ball entries are left out when their objects are
// missing.
void Report(Engine& engine, nlohmann::json& report) {
    nlohmann::json& out = report["infinity"];
    nlohmann::json failures = nlohmann::json::array();
    for (const game::RunFailure& f : engine.System<game::RunTally>().failures)
        failures.push_back({{"cause", f.cause}, {"time", f.time}});
    out["failures"] = failures;
    out["sceneLoads"] = engine.sceneLoadCount();
    const game::DataManager* data = game::DataManager::Instance.get();
    if (data) out["bestScore"] = data->HighScoreGetSet();
    const game::InfiniteModeManager* manager = game::InfiniteModeManager::Instance.get();
    if (manager && manager->CurrentPatch) out["currentPatch"] = manager->CurrentPatch->name;
    const auto* ball = engine.FindObjectOfType<game::BallControllerInfinite>();
    // Everything below describes the ball, so without a ball or its physics the report ends here
    // and keeps what it already has.
    if (!ball || !ball->_BallPhysics) return;
    const game::BallPhysicsInfinite& number = *ball->_BallPhysics;
    out["ballNumber"] = number.BallCurrentNo;
    out["tier"] = number.Counter_Index;
    out["ballIndex"] = number.BallIndex;
    out["ballZ"] = ball->transform().position().z;
    out["running"] = ball->IsStartGame;
    // One body part is not counted: a list of 5 parts is reported as 4. Without a _snakeBall the
    // entry is left out.
    if (number._snakeBall) out["chainParts"] = number._snakeBall->bodyParts.size() - 1;
}

} // namespace content::infinity
