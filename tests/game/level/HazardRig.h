#pragma once
// A level-mode scene for the hazard tests, from the test kit, registered as a scene so that a failure's
// reload builds it again: the persistent services (with a started ad controller); in the scene a floor,
// the level loader with the shipped ball table, the sound manager and the player ball rolling along +z
// from z = 0. Each test places its hazards through `place`, which runs on every build of the scene.
#include "game/common/FailTrigger.h"
#include "game/common/RunTally.h"
#include "game/data/DataManager.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "game/level/GameManager.h"
#include "game/services/AdMediationController.h"
#include "game/services/RemoteValues.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameKit.h"

#include <functional>
#include <string>
#include <vector>

namespace hazard_test {

using namespace platform;

inline MaterialRef NamedMaterial(const std::string& name) {
    return std::make_shared<Material>(Material{name, {}, {}, {}, false, {}});
}

// The settled scale of a row of the shipped ball table.
inline float RowScale(int row) {
    return testing_support::ShippedGamePlayData().balls.at(std::size_t(row)).scale;
}

class HazardRig {
public:
    static constexpr const char* kScene = "HazardTest";

    testing_support::GameKit kit;
    testing_support::TestWorld& world = kit.world;
    testing_support::ServiceRecorders& recorders = kit.recorders;

    // Set before Start().
    int playerRow = 0;
    int levelNumber = 3; // DataManager.currentLevelNo
    std::function<void(HazardRig&)> place;

    // Persistent.
    game::DataManager* data = nullptr;
    game::RemoteValues* facade = nullptr;

    // Of the scene as last built.
    game::GameManager* manager = nullptr;
    GameObject* player = nullptr;
    game::BallController* ball = nullptr;
    game::BallPhysics* number = nullptr;
    Rigidbody* body = nullptr;
    ParticleSystem* spark = nullptr;
    // A third body slot that no row owns, on the player and on every ball of the table.
    MaterialRef keptSlot = NamedMaterial("Kept");
    int builds = 0;

    // The player's forward speed as shipped.
    static float Speed() { return testing_support::ShippedGamePlayData().player.forwardSpeed; }

    void Start() {
        platform::services::LocalServicesOptions options;
        options.ads.interstitial.loadLatency = 0;
        recorders.Configure(options);
        world.Build([&] { kit.BuildServices(); });
        data = kit.data;
        facade = kit.facade;
        data->currentLevelNo = levelNumber;
        kit.PlayScene(kScene, [this] { Build(); });
        // The scene loads, the ad controller starts and loads an interstitial, the sound sources appear.
        world.RunFrames(3);
    }

    std::optional<double> RunUntil(const std::function<bool()>& done, double seconds = 10) {
        return kit.RunUntil(done, seconds);
    }

    const game::GameManager::BallsInfo& Row(int row) const {
        return manager->_BallsInfo.at(std::size_t(row));
    }

    game::BallPhysics& LooseBall(int row, Vec3 at) { return kit.LooseBall(*manager, row, at); }
    // A held ball: a loose ball whose body is kinematic.
    Rigidbody& HeldBall(int row, Vec3 at) {
        auto& rb = *LooseBall(row, at).GetComponent<Rigidbody>();
        rb.isKinematic = true;
        return rb;
    }
    GameObject& Volume(const std::string& name, float z, float width = 4) {
        return kit.Volume(name, z, width);
    }
    GameObject& Spikes(float z) {
        GameObject& o = Volume("Spikes", z, 1);
        o.tag = "Obstacle";
        return o;
    }
    game::FailTrigger& EdgeVolume(float z) { return Volume("Edge", z).AddComponent<game::FailTrigger>(); }

    int SoundCount(const char* clip) { return recorders.sounds().Count(clip); }
    // Every request for an interstitial asks the SDK whether one is ready first.
    std::size_t InterstitialRequests() {
        return recorders.AdCalls(platform::services::AdCallKind::IsInterstitialReady).size();
    }
    std::vector<std::string> Reported() {
        return recorders.Names(platform::services::TelemetryService::EventReporting,
                               platform::services::TelemetryKind::Report);
    }
    game::RunTally& tally() { return world.engine().System<game::RunTally>(); }

private:
    void Build() {
        ++builds;
        GameObject& floor = world.Create("Floor");
        floor.transform().SetPosition({0, -0.5f, 100});
        floor.transform().SetLocalScale({40, 1, 400});
        floor.AddComponent<BoxCollider>();

        manager = &kit.BuildLevelManager();
        for (const game::GameManager::BallsInfo& row : manager->_BallsInfo)
            testing_support::AddSlot(*row.Ball->GetComponent<game::BallPhysics>()->Ballbody, keptSlot);
        kit.BuildSound();

        const content::gameplay::PlayerRig rig = kit.BuildLevelPlayer(*manager, playerRow);
        player = rig.root;
        ball = rig.controller;
        number = &*ball->_BallPhysics;
        body = &*ball->Ball_Rb;
        spark = &*ball->SparkParticle;
        testing_support::AddSlot(*number->Ballbody, keptSlot);
        if (place) place(*this);
    }
};

} // namespace hazard_test
