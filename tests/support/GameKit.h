#pragma once
// The kit of the game's component tests: pieces of the game scenes built by the real content builders
// from the shipped data files, so that a test stands in what the scene builder builds rather than in a
// copy of it. A test builds the pieces it needs (the persistent services, the sound manager, a mode's
// ball table, a loose ball of a row, a player ball, trigger volumes, or a whole level or endless scene on
// data of its own), inside a scene of its own when a failure's reload must build it again, steers with
// scripted fingers, and adds what else it needs around them.
#include "content/gameplay/GamePlayBuild.h"
#include "content/infinity/InfinityBuild.h"
#include "content/readers/GamePlayData.h"
#include "tests/support/ServiceRecorders.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <optional>
#include <string>

namespace game {
class AdMediationController;
class BallControllerBase;
class BallPhysics;
class BallPhysicsInfinite;
class DataManager;
class EventAnalyticsHandler;
class RemoteValues;
class SoundManager;
} // namespace game

namespace platform {
class ScriptedFingerSource;
}

namespace testing_support {

// The shipped data (content/data), each read once.
const content::gameplay::GamePlayData& ShippedGamePlayData();
const content::infinity::InfinityData& ShippedInfinityData();

// The shipped endless data with every patch of the ring bare (no loose balls, spikes, walls or pickups)
// and `width` wide.
content::infinity::InfinityData BareEndless(float width);

// A level of the shipped data without hazards: one straight section of `length` (the finish volume's
// front face 1 short of its end) and the shipped layout of the finale `kind`.
content::gameplay::Level BareLevel(float length, content::gameplay::Finale kind);

// The two materials of each row of a level ball table, as the scene gives them to its builders.
std::vector<content::RowMaterials> RowMaterialsOf(const game::GameManager& manager);

// Appends a material slot that no row owns, which a change of row must keep.
void AddSlot(platform::MeshRenderer& renderer, const platform::MaterialRef& slot);

// Puts a level ball (the player's or a loose one) on row `row` of the table of `manager`: its number,
// index and scale, and its body's scale.
void SetRow(game::BallPhysics& ball, const game::GameManager& manager, int row);

class GameKit {
    std::optional<TestWorld> ownWorld_;

public:
    // On a world of its own, or on a test's world (whose store the test may fill first).
    GameKit() : world(ownWorld_.emplace()) {}
    explicit GameKit(TestWorld& testWorld) : world(testWorld) {}

    TestWorld& world;
    ServiceRecorders recorders{world};

    // The persistent objects, as the first scene makes them: the progress store, the telemetry facade
    // with its ad controller on the shipped configuration (disabled until the remote settings arrive or
    // a test enables it) and the event analytics handler.
    game::DataManager* data = nullptr;
    game::RemoteValues* facade = nullptr;
    game::AdMediationController* ads = nullptr;
    game::EventAnalyticsHandler* analytics = nullptr;
    void BuildServices();
    // Before BuildServices: every advert loads at once (rewarded ones with `rewardedFill`, 0: never) and
    // the remote settings arrive at once, so adverts are ready after a few frames.
    void FillAdvertsAtOnce(double rewardedFill = 1);
    // The reported names of the event reporting service and the custom events of event analytics.
    std::vector<std::string> Reported();
    std::vector<std::string> CustomEvents();
    // The progression events and the design events of progression analytics.
    std::vector<std::string> Progression();
    std::vector<std::string> Design();
    std::size_t AdCalls(platform::services::AdCallKind kind);

    // Registers `scene`, built by `build` on every load (a failure reloads the active scene), and loads it.
    void PlayScene(const std::string& scene, std::function<void()> build);

    // The sound manager with the game's clips (named as its fields: "hitSound", "dropSound", …).
    game::SoundManager& BuildSound();
    // The level loader with the ball table of balls.json, each row with its loose-ball template.
    game::GameManager& BuildLevelManager();
    // The level player ball as the scene builds it, active and rolling along +z from `startZ`, on the ball
    // table of `manager` at row `row`.
    content::gameplay::PlayerRig BuildLevelPlayer(game::GameManager& manager, int row = 0, float startZ = 0);
    // A loose ball of a row, a copy of the row's template tagged "Ball", as the hazard builder makes them.
    game::BallPhysics& LooseBall(const game::GameManager& manager, int row, platform::Vec3 at);

    // The endless manager with the shipped endless table.
    game::InfiniteModeManager& BuildEndlessManager();
    // The endless player ball as the scene builds it (inactive), on the table of `manager`.
    content::infinity::EndlessPlayerRig BuildEndlessPlayer(game::InfiniteModeManager& manager);
    // The endless manager, the shipped ring of patches and the player ball, as the endless scene builds them.
    content::infinity::EndlessRun BuildEndlessRun();
    // The "InfiniteMode" scene as a load of it builds it, from `data`, without the effects.
    content::infinity::InfiniteModeParts BuildInfiniteMode(const content::infinity::InfinityData& data);
    // A loose ball of a row of the endless table, as a patch holds it.
    game::BallPhysicsInfinite& LooseBall(const game::InfiniteModeManager& manager, int row,
                                         platform::Vec3 at);

    // The "GamePlay" scene as a load of it builds it, from `data`, without the effects.
    content::gameplay::GamePlayParts BuildGamePlay(const content::gameplay::GamePlayData& data);

    // A trigger box across the track whose front face is at z.
    platform::GameObject& Volume(const std::string& name, float z, float width = 4);

    // Game time of the first frame after which `done` holds, at most `seconds` from now.
    std::optional<double> RunUntil(const std::function<bool()>& done, double seconds = 10);

    // Scripted fingers along the screen row y = 600, each event taken in the next frame's input step.
    void Down(int finger, float x);
    void Move(int finger, float x);
    void Up(int finger, float x);
    // Screen x at which a finger put down at the screen centre asks `ball` for a steering target `dx` to
    // the right of where the ball was then.
    static float PixelsFor(const game::BallControllerBase& ball, float dx);

private:
    platform::ScriptedFingerSource& Fingers();
    platform::ScriptedFingerSource* fingers_ = nullptr;
};

} // namespace testing_support
