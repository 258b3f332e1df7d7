#pragma once
// An endless-mode scene for the endless tests, from the test kit, registered as a scene so that a
// failure's reload builds it again: the persistent services (adverts fill at once), and the
// "InfiniteMode" scene as its builder builds it on the shipped data with a bare, wide ring of patches,
// the player ball on the row of the test. The screen flow is off: the rig sets the run up and starts
// the ball itself. The starting patch holds the spikes and walls of the test, on every build of the
// scene; a z given to the rig is from the player's start.
#include "game/data/DataManager.h"
#include "game/frontend/UIManager.h"
#include "game/infinity/BallControllerInfinite.h"
#include "game/infinity/BallPhysicsInfinite.h"
#include "game/infinity/InfiniteModeManager.h"
#include "game/infinity/MagnetTriggerInfinite.h"
#include "game/infinity/PlayerCameraTargetInfiniteMode.h"
#include "game/infinity/SnakeFollower.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/GameKit.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace endless_test {

using namespace platform;

inline const content::infinity::EndlessTuning& Tuning() {
    return testing_support::ShippedInfinityData().player;
}

class EndlessRig {
public:
    static constexpr const char* kScene = "EndlessTest";
    static constexpr float kPatchWidth = 12; // room beside the steering clamp for a dropped ball

    testing_support::GameKit kit;
    testing_support::TestWorld& world = kit.world;

    // Set before Start().
    int playerRow = 0;
    bool running = true;      // IsStartGame once set up
    int chainParts = 0;       // body parts the chain starts with, as earlier merges would have left it
    std::vector<Vec2> spikes; // x and z
    std::vector<content::infinity::NumberWall> walls; // across the patch
    std::optional<int> storedSkin;                    // the store's "CurrentBall" when the run is set up

    game::DataManager* data = nullptr;

    // Of the scene as last built.
    game::InfiniteModeManager* manager = nullptr;
    game::UIManager* ui = nullptr;
    GameObject* player = nullptr;
    game::BallControllerInfinite* ball = nullptr;
    game::BallPhysicsInfinite* number = nullptr;
    game::SnakeFollower* snake = nullptr;
    game::MagnetTriggerInfinite* magnet = nullptr;
    Rigidbody* body = nullptr;
    ParticleSystem* spark = nullptr;
    int builds = 0;
    float startSpeed = 0; // the ball's forward speed once set up

    void Start() {
        kit.FillAdvertsAtOnce();
        world.Build([&] { kit.BuildServices(); });
        data = kit.data;
        if (storedSkin) data->CurrentBallGetSet(*storedSkin);
        kit.PlayScene(kScene, [this] { Build(); });
        // The scene loads, the manager finds the data manager, adverts are ready.
        world.RunFrames(3);
        SetUpRun();
    }

    // What the screen flow does on entering play and at the tap.
    void SetUpRun() {
        manager->IntializeData();
        ball->IsStartGame = running;
        for (int i = 0; i < chainParts; ++i)
            snake->AddBodyPart();
        startSpeed = ball->ballFwdSpeed;
    }

    void Down(int finger, float x) { kit.Down(finger, x); }
    void Move(int finger, float x) { kit.Move(finger, x); }
    void Up(int finger, float x) { kit.Up(finger, x); }
    float PixelsFor(float dx) const { return testing_support::GameKit::PixelsFor(*ball, dx); }

    // The live loose balls of the scene.
    std::vector<game::BallPhysicsInfinite*> LooseBalls() {
        std::vector<game::BallPhysicsInfinite*> out;
        for (game::BallPhysicsInfinite* b : world.engine().FindObjectsOfType<game::BallPhysicsInfinite>())
            if (!b->IsPlayer) out.push_back(b);
        return out;
    }
    std::vector<std::string> Progression() { return kit.Progression(); }
    std::vector<std::string> Design() { return kit.Design(); }
    std::size_t InterstitialShows() { return kit.AdCalls(services::AdCallKind::ShowInterstitial); }
    std::optional<double> RunUntil(const std::function<bool()>& done, double seconds = 10) {
        return kit.RunUntil(done, seconds);
    }
    int SoundCount(const char* clip) { return kit.recorders.sounds().Count(clip); }

    const game::InfiniteModeManager::BallsInfo& Row(int row) const { return manager->_BallsInfo.at(row); }
    // The object name of a chain part made from row `row`'s template.
    std::string PartName(int row) const { return Row(row).SnakeBall->name + "(Clone)"; }

    // A loose ball of a row as a patch holds it, resting on the track, `held` still.
    game::BallPhysicsInfinite& LooseBall(int row, float x, float z, bool held = false) {
        const Vec3 at{x, 0.5f * Row(row).BallScale, Tuning().startZ + z};
        game::BallPhysicsInfinite& n = kit.LooseBall(*manager, row, at);
        n.GetComponent<Rigidbody>()->isKinematic = held;
        return n;
    }
    // The objects of the starting patch named `name` (its "Spikes", its "NumberWall2A"...), in the order
    // the patch builder made them.
    std::vector<GameObject*> OnStartPatch(const std::string& name) const {
        std::vector<GameObject*> out;
        const Transform& patch = manager->CurrentPatch->transform();
        for (int i = 0; i < patch.childCount(); ++i)
            if (patch.GetChild(i).gameObject().name == name) out.push_back(&patch.GetChild(i).gameObject());
        return out;
    }
    // Every chain part's object, front to back, without the leading entry.
    std::vector<std::string> ChainNames() const {
        std::vector<std::string> out;
        for (std::size_t i = 1; i < snake->bodyParts.size(); ++i)
            out.push_back(snake->bodyParts[i]->gameObject().name);
        return out;
    }

private:
    void Build() {
        ++builds;
        content::infinity::InfinityData scene = testing_support::BareEndless(kPatchWidth);
        content::infinity::Patch& start = scene.patches.front();
        for (const Vec2 spot : spikes)
            start.spikes.push_back({spot.x, Tuning().startZ + spot.y});
        for (content::infinity::NumberWall wall : walls) {
            wall.z += Tuning().startZ;
            start.walls.push_back(wall);
        }
        const content::infinity::InfiniteModeParts parts = kit.BuildInfiniteMode(scene);
        manager = parts.run.manager;
        ui = parts.ui;
        // Only the HUD fields the ball and walls drive; the screen flow stays off.
        ui->SetEnabled(false);
        game::UIManager::Instance = ui;

        player = parts.run.player.root;
        ball = parts.run.player.controller;
        number = &*ball->_BallPhysics;
        SetRow(playerRow);
        snake = &*number->_snakeBall;
        magnet = ball->Magnet_Trigger->GetComponent<game::MagnetTriggerInfinite>();
        body = &*ball->Ball_Rb;
        spark = &*ball->SparkParticle;
    }

    // The player's number, tier, row and scale, as merges would have left it (its looks follow the row
    // when it wakes).
    void SetRow(int row) {
        const float scale = Row(row).BallScale;
        number->BallIndex = row;
        number->BallCurrentNo = content::infinity::RowNumber(row);
        number->Counter_Index = content::infinity::RowTier(row);
        number->BallScale = scale;
        number->Ballbody->transform().SetLocalScale(Vec3(scale));
    }
};

} // namespace endless_test
