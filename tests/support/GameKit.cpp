/*
 * Builds the parts of the game that tests play, from the shipped content and with the game's own
 * builders, so that tests run on real tables, materials and players. The free functions load the
 * shipped data once and derive bare variants from copies of it. GameKit's methods add services,
 * managers, players and loose balls to the test's world; a manager comes first, because players
 * and balls take their rows from its table. The remaining methods run frames until something
 * happens, play scripted fingers and read back what the service recorders saw.
 */
#include "tests/support/GameKit.h"

#include "content/Game.h"
#include "content/shared/PersistentObjects.h"
#include "content/shared/SoundAssets.h"
#include "game/common/BallControllerBase.h"
#include "game/data/DataManager.h"
#include "game/infinity/BallPhysicsInfinite.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/services/AdMediationController.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/RemoteValues.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedFingerSource.h"
#include "platform/physics/Collider.h"

#include <stdexcept>

namespace testing_support {

using namespace platform;
namespace gameplay = content::gameplay;

// Loaded on the first call and shared by the whole process, hence const: a test that wants other
// values changes a copy, as BareLevel does.
const gameplay::GamePlayData& ShippedGamePlayData() {
    static const gameplay::GamePlayData data = gameplay::LoadGamePlayData(content::BuiltInContentDir());
    return data;
}

const content::infinity::InfinityData& ShippedInfinityData() {
    static const content::infinity::InfinityData data =
        content::infinity::LoadInfinityData(content::BuiltInContentDir());
    return data;
}

// Works on a copy of the shipped data. The list of patches keeps its length, order and names,
// while everything else in each patch falls back to its default.
content::infinity::InfinityData BareEndless(float width) {
    content::infinity::InfinityData data = ShippedInfinityData();
    data.patchWidth = width;
    for (content::infinity::Patch& patch : data.patches) {
        content::infinity::Patch bare;
        bare.name = patch.name;
        patch = bare;
    }
    return data;
}

// Copies the first shipped level, empties its hazards and leaves a single section of the given
// length. The finale and its layout are taken together from the first shipped level of that kind,
// so that they fit each other.
gameplay::Level BareLevel(float length, gameplay::Finale kind) {
    const std::vector<gameplay::Level>& shipped = ShippedGamePlayData().levels;
    gameplay::Level level = shipped.front();
    level.hazards = {};
    level.sections = {{length}};
    for (const gameplay::Level& other : shipped)
        if (other.finale == kind) {
            level.finale = kind;
            level.finaleLayout = other.finaleLayout;
            return level;
        }
    // Reached only when no shipped level ends that way; throwing keeps a test from running with
    // the wrong finale.
    throw std::logic_error("no shipped level has that finale");
}

// Keeps the order of the table, so the index of an entry is the ball's row.
std::vector<content::RowMaterials> RowMaterialsOf(const game::GameManager& manager) {
    std::vector<content::RowMaterials> materials;
    for (const game::GameManager::BallsInfo& info : manager._BallsInfo)
        materials.push_back({info.BallColorMat, info.BallNoMat});
    return materials;
}

void AddSlot(MeshRenderer& renderer, const MaterialRef& slot) {
    std::vector<MaterialRef> materials = renderer.sharedMaterials;
    materials.push_back(slot);
    renderer.sharedMaterials = materials;
}

// Puts a ball on a row by setting its index, number and scale together. A row outside the table
// throws at the lookup, before the ball is touched.
void SetRow(game::BallPhysics& ball, const game::GameManager& manager, int row) {
    const game::GameManager::BallsInfo& info = manager._BallsInfo.at(std::size_t(row));
    ball.BallIndex = row;
    // The number doubles with each row: row 0 is 2, row 1 is 4 and row 3 is 16.
    ball.BallCurrentNo = 2 << row;
    ball.BallScale = info.BallScale;
    // The body takes the same scale as the field above, so that the ball's size and its stored
    // scale agree.
    ball.Ballbody->transform().SetLocalScale(Vec3(info.BallScale));
}

void GameKit::BuildServices() {
    // Static, so the configuration is read once however many tests build services.
    static const content::GameConfig config = [] {
        content::RunSettings settings;
        settings.contentDir = content::BuiltInContentDir();
        return content::LoadRunConfig(settings);
    }();
    data = &world.Create("DataManager").AddComponent<game::DataManager>();
    GameObject& services = world.Create("Services");
    facade = &services.AddComponent<game::RemoteValues>();
    ads = &services.AddComponent<game::AdMediationController>();
    ads->SdkKey = config.sdkKey;
    ads->BannerAdUnitId = config.bannerAdUnitId;
    ads->InterstitialAdUnitId = config.interstitialAdUnitId;
    ads->RewardedAdUnitId = config.rewardedAdUnitId;
    ads->MRecAdUnitId = config.mrecAdUnitId;
    // The controller has its keys but stays switched off until something enables it.
    ads->SetEnabled(false);
    facade->AdManager = *ads;
    analytics = &services.AddComponent<game::EventAnalyticsHandler>();
}

// All four formats load without delay; only the rewarded one has its fill rate set, from the
// argument. The options take effect when they are handed to the recorders at the end.
void GameKit::FillAdvertsAtOnce(double rewardedFill) {
    services::LocalServicesOptions options;
    for (auto format : {services::AdFormat::Banner, services::AdFormat::Interstitial,
                        services::AdFormat::Rewarded, services::AdFormat::MRec})
        options.ads.For(format).loadLatency = 0;
    options.ads.rewarded.fillRate = rewardedFill;
    options.ads.viewRefreshSeconds = 0;
    options.remoteConfig = {services::ConfigOrigin::Default, 0};
    recorders.Configure(options);
}

std::vector<std::string> GameKit::Reported() {
    return recorders.Names(services::TelemetryService::EventReporting, services::TelemetryKind::Report);
}

std::vector<std::string> GameKit::CustomEvents() {
    return recorders.Names(services::TelemetryService::EventAnalytics, services::TelemetryKind::Event);
}

std::vector<std::string> GameKit::Progression() {
    return recorders.Names(services::TelemetryService::ProgressionAnalytics,
                           services::TelemetryKind::Progression);
}

std::vector<std::string> GameKit::Design() {
    return recorders.Names(services::TelemetryService::ProgressionAnalytics, services::TelemetryKind::Design);
}

std::size_t GameKit::AdCalls(services::AdCallKind kind) {
    return recorders.AdCalls(kind).size();
}

// The scene must be registered before it can be loaded by name. The builder is moved into the
// registered function, which outlives this call.
void GameKit::PlayScene(const std::string& scene, std::function<void()> build) {
    world.engine().RegisterScene(scene, [build = std::move(build)](Scene&) { build(); });
    world.engine().LoadScene(scene);
}

game::SoundManager& GameKit::BuildSound() {
    return content::AddSoundManager(world.Create("SoundManager"));
}

game::GameManager& GameKit::BuildLevelManager() {
    const gameplay::GamePlayData& shipped = ShippedGamePlayData();
    auto& manager = world.Create("GameManager").AddComponent<game::GameManager>();
    // Gives this manager materials of its own; BuildLevelPlayer later reads them back from the
    // table, so player and level share them.
    manager._BallsInfo = gameplay::BuildBallTable(shipped.balls, gameplay::MakeBallMaterials(shipped.balls));
    manager.CurrentLevel = world.Create("Level").AddComponent<game::LevelData>();
    return manager;
}

gameplay::PlayerRig GameKit::BuildLevelPlayer(game::GameManager& manager, int row, float startZ) {
    // The scene gives the player the materials of the table it gives the level loader.
    const gameplay::PlayerRig player =
        gameplay::BuildPlayer(ShippedGamePlayData(), RowMaterialsOf(manager), manager);
    player.root->transform().SetPosition({0, 0.5f, startZ});
    SetRow(*player.controller->_BallPhysics, manager, row);
    player.controller->IsStartGame = true;
    // Activation comes last, so whatever it sets off finds the ball in place, on its row and with
    // the game started.
    player.root->SetActive(true);
    return player;
}

// Makes a copy of the ball that the manager's table holds for this row, so the table must be
// filled first; a row outside it throws.
game::BallPhysics& GameKit::LooseBall(const game::GameManager& manager, int row, Vec3 at) {
    GameObject& ball = world.engine().Instantiate(*manager._BallsInfo.at(std::size_t(row)).Ball, at);
    ball.tag = "Ball";
    return *ball.GetComponent<game::BallPhysics>();
}

game::InfiniteModeManager& GameKit::BuildEndlessManager() {
    return content::infinity::BuildEndlessManager(ShippedInfinityData());
}

content::infinity::EndlessPlayerRig GameKit::BuildEndlessPlayer(game::InfiniteModeManager& manager) {
    const gameplay::GamePlayData& shipped = ShippedGamePlayData();
    return content::infinity::BuildEndlessPlayer(ShippedInfinityData(), shipped.camera, shipped.skins,
                                                 manager);
}

content::infinity::EndlessRun GameKit::BuildEndlessRun() {
    const gameplay::GamePlayData& shipped = ShippedGamePlayData();
    return content::infinity::BuildEndlessRun(ShippedInfinityData(), shipped.camera, shipped.skins);
}

content::infinity::InfiniteModeParts GameKit::BuildInfiniteMode(const content::infinity::InfinityData& data) {
    const gameplay::GamePlayData& shipped = ShippedGamePlayData();
    return content::infinity::BuildInfiniteMode(data, shipped.camera, shipped.skins, {});
}

// The endless ball is built from the row's table entry instead of being copied from a finished
// ball, and is moved into place afterwards.
game::BallPhysicsInfinite& GameKit::LooseBall(const game::InfiniteModeManager& manager, int row, Vec3 at) {
    GameObject& ball = content::infinity::BuildLooseBall(manager._BallsInfo.at(std::size_t(row)), nullptr);
    ball.transform().SetPosition(at);
    return *ball.GetComponent<game::BallPhysicsInfinite>();
}

gameplay::GamePlayParts GameKit::BuildGamePlay(const gameplay::GamePlayData& data) {
    return gameplay::BuildGamePlay(data, {});
}

GameObject& GameKit::Volume(const std::string& name, float z, float width) {
    GameObject& o = world.Create(name);
    // The centre lies half a unit beyond z, so a unit box scaled like this reaches from z to z + 1
    // and from the ground to height 2.
    o.transform().SetPosition({0, 1, z + 0.5f});
    o.transform().SetLocalScale({width, 2, 1});
    o.AddComponent<BoxCollider>().isTrigger = true;
    return o;
}

// Returns the game time after the first frame at which `done` holds, or nothing when time runs
// out. The check follows each frame, so one frame runs even if the condition already held.
std::optional<double> GameKit::RunUntil(const std::function<bool()>& done, double seconds) {
    // Game time stands still while an advert holds the game: a minute of real time more ends the wait.
    const double end = world.engine().time() + seconds, giveUp = world.engine().realTime() + seconds + 60;
    while (world.engine().time() < end && world.engine().realTime() < giveUp) {
        world.RunFrames(1);
        if (done()) return world.engine().time();
    }
    return std::nullopt;
}

ScriptedFingerSource& GameKit::Fingers() {
    // Added on first use and then kept, so that the down, move and up of a finger all go through
    // one source.
    if (!fingers_) fingers_ = &InputSystem::Get().AddSource<ScriptedFingerSource>();
    return *fingers_;
}

void GameKit::Down(int finger, float x) {
    // Stamped with the unscaled time of the call. The height is the same 600 pixels in all three
    // finger methods, so a finger only travels sideways.
    Fingers().Down(world.engine().unscaledTime(), finger, {x, 600});
}

void GameKit::Move(int finger, float x) {
    Fingers().Move(world.engine().unscaledTime(), finger, {x, 600});
}

void GameKit::Up(int finger, float x) {
    Fingers().Up(world.engine().unscaledTime(), finger, {x, 600});
}

// Gives the screen x to which a finger that went down at 540 must move to shift the ball by `dx`.
// It needs a main camera and a touch sensitivity other than zero.
float GameKit::PixelsFor(const game::BallControllerBase& ball, float dx) {
    const Camera& camera = *Camera::main();
    const float depth = game::BallControllerBase::kFingerDepth;
    // Measures how much world width one pixel covers at the finger's depth, from two neighbouring
    // pixels.
    const float perPixel =
        camera.ScreenToWorldPoint(541, 600, depth).x - camera.ScreenToWorldPoint(540, 600, depth).x;
    // With 0.01 units per pixel and a sensitivity of 2, a shift of 1 unit takes 50 pixels and
    // gives 590.
    return 540 + dx / (perPixel * ball.touchSensitivity);
}

} // namespace testing_support
