// Builds the "GamePlay" scene: the level loader with the ball table and every level with its hazards
// (inactive), the player ball (inactive), the cameras, the HUD with the screens around it and the sound
// manager. Started directly, as the first scene of a run, it makes the persistent objects first.
#include "content/effects/EffectsBuild.h"
#include "content/gameplay/GamePlay.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HazardBuild.h"
#include "content/gameplay/PickupBuild.h"
#include "content/gameplay/UiBuild.h"
#include "content/shared/PersistentObjects.h"
#include "content/shared/SoundAssets.h"
#include "game/level/GameManager.h"
#include "platform/core/PictureHold.h"
#include "platform/core/Scene.h"

#include <memory>

namespace content::gameplay {

using namespace platform;

GamePlayParts BuildGamePlay(const GamePlayData& data, const effects::EffectsData& fx) {
    Engine& engine = Engine::Current();
    const std::vector<RowMaterials> materials = MakeBallMaterials(data.balls);

    auto& manager = engine.CreateObject("GameManager").AddComponent<game::GameManager>();
    manager._BallsInfo = BuildBallTable(data.balls, materials);
    for (std::size_t row = 0; row < data.levels.size(); ++row) {
        GameObject& level = BuildLevel(data.levels[row], int(row), data.skins, materials);
        BuildHazards(data.levels[row], level.transform(), manager._BallsInfo);
        BuildPickups(data.levels[row], level.transform(), data.skins);
        if (fx.water && fx.water->supports)
            effects::BuildSupports(
                *fx.water->supports, fx.water->level, data.levels[row].length(),
                [&](float z) { return TrackCentreX(data.levels[row], z); }, level.transform());
        manager._Levels.push_back({level});
    }
    GameObject& finishParticle = engine.CreateObject("FinishParticle");
    finishParticle.AddComponent<ParticleSystem>().playOnAwake = true;
    finishParticle.SetActive(false);
    manager.FinishParticle = finishParticle;

    const PlayerRig player = BuildPlayer(data, materials, manager);
    manager.Player = *player.root;
    GameObject& mainCamera = BuildCameras(data.camera, *player.cameraTarget);
    // The level and the ball come up 0.1 s after the load: until then the screen shows what it did before.
    mainCamera.AddComponent<PictureHold>().until = *player.root;
    ConnectFinaleCameras(manager._Levels, mainCamera);
    game::UIManager& ui = BuildHud(manager, *player.controller);
    BuildScreens(ui, data);
    content::AddSoundManager(engine.CreateObject("SoundManager"));
    effects::AddEffects(
        fx, {player.root->transform(), *player.root->GetComponentInChildren<VirtualCamera>(true), ui});
    return {&manager, player, &ui, &mainCamera};
}

std::size_t Install(Engine& engine, const RunSettings& settings) {
    auto data = std::make_shared<const GamePlayData>(LoadGamePlayData(settings.contentDir));
    auto fx = std::make_shared<const effects::EffectsData>(effects::LoadEffectsData(settings.contentDir));
    engine.RegisterScene("GamePlay", [&engine, settings, data, fx](Scene&) {
        EnsurePersistentObjects(engine, settings);
        BuildGamePlay(*data, *fx);
    });
    return data->levels.size();
}

} // namespace content::gameplay
