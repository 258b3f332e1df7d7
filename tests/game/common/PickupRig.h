#pragma once
// A level-mode scene for the pickup tests, from the test kit, registered as a scene so that a restart
// builds it again: the persistent services (adverts fill at once), and the "GamePlay" scene as its
// builder builds it on one bare shipped level, with the player ball on the row of the test. The screen
// flow is off: the rig loads the level and starts the ball itself. Each test places its objects through
// `place`, which runs on every build of the scene; a z given to the rig is from the player's start.
#include "content/shared/Pickups.h"
#include "game/common/Magnet.h"
#include "game/common/SkinTrigger.h"
#include "game/data/DataManager.h"
#include "game/frontend/UIManager.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/MagnetTrigger.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "tests/support/GameKit.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pickup_test {

using namespace platform;
namespace gameplay = content::gameplay;

inline bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

inline float RowScale(int row) {
    return testing_support::ShippedGamePlayData().balls.at(std::size_t(row)).scale;
}

inline float StartZ() {
    return testing_support::ShippedGamePlayData().player.startZ;
}

struct PickupRig {
    static constexpr const char* kScene = "PickupTest";
    static constexpr float kTrackLength = 100;
    static constexpr float kTrackWidth = 24; // room for a ball beside the steering clamp

    testing_support::GameKit kit;
    testing_support::TestWorld& world = kit.world;

    // Set before Start().
    int playerRow = 2; // the player shows 8
    int levelNumber = 3;
    int storedSkin = 2;
    bool rolling = true;       // the ball rolls along +z once the level is loaded
    bool magnetOwnBody = true; // the magnet volume is a body of its own, as the scene builder makes it
    std::function<void(PickupRig&)> place;

    // Of the scene as last built.
    game::GameManager* manager = nullptr;
    game::UIManager* ui = nullptr;
    GameObject* level = nullptr;
    GameObject* player = nullptr;
    game::BallController* ball = nullptr;
    game::BallPhysics* number = nullptr;
    Rigidbody* body = nullptr;
    GameObject* magnetVolume = nullptr;
    game::MagnetTrigger* attraction = nullptr;
    GameObject* magnetParticle = nullptr;
    GameObject* skinChange = nullptr;

    game::DataManager& data() { return *kit.data; }

    void Start() {
        world.store().SetInt("CurrentBall", storedSkin);
        kit.FillAdvertsAtOnce();
        world.Build([&] { kit.BuildServices(); });
        data().currentLevelNo = levelNumber;
        kit.PlayScene(kScene, [this] { Build(); });
        Play();
    }

    // Loads the scene afresh and plays the level from the start, as a restart does.
    void Restart() {
        world.engine().LoadScene(kScene);
        Play();
    }

    const game::GameManager::BallsInfo& Row(int row) const { return manager->_BallsInfo.at(row); }

    // A loose ball of a row resting on the floor.
    game::BallPhysics& LooseBall(int row, float x, float z) {
        return kit.LooseBall(*manager, row, {x, 0.5f * RowScale(row), StartZ() + z});
    }
    // A trigger box across the track whose front face is at z.
    GameObject& Volume(const std::string& name, float z, float width = 1) {
        GameObject& o = kit.Volume(name, StartZ() + z, width);
        o.transform().SetParent(&level->transform());
        return o;
    }
    // A pickup of the pickup builder, centred at z on the centre line.
    game::Magnet& MagnetPickup(float z) {
        return *Pickup({{0, StartZ() + z}}, {}).GetComponent<game::Magnet>();
    }
    game::SkinTrigger& SkinPickup(float z) {
        return *Pickup({}, {{0, StartZ() + z}}).GetComponent<game::SkinTrigger>();
    }

    std::optional<double> RunUntil(const std::function<bool()>& done, double seconds = 10) {
        return kit.RunUntil(done, seconds);
    }

    std::vector<std::string> Reported() { return kit.Reported(); }
    std::vector<std::string> CustomEvents() { return kit.CustomEvents(); }
    int SoundCount(const char* clip) { return kit.recorders.sounds().Count(clip); }
    std::size_t RewardedShows() { return kit.recorders.AdCalls(services::AdCallKind::ShowRewardedAd).size(); }

private:
    void Play() {
        world.RunFrames(5); // the scene loads, the loader finds the data, adverts are ready
        manager->IntializeData();
        ball->IsStartGame = rolling;
    }

    GameObject& Pickup(const std::vector<Vec2>& magnets, const std::vector<Vec2>& skins) {
        Transform& root = level->transform();
        content::BuildPickups(magnets, skins, root, testing_support::ShippedGamePlayData().skins);
        return root.GetChild(root.childCount() - 1).gameObject();
    }

    void Build() {
        gameplay::GamePlayData scene = testing_support::ShippedGamePlayData();
        scene.levels = {testing_support::BareLevel(kTrackLength, gameplay::Finale::GlassWall)};
        scene.levels.front().width = kTrackWidth;
        const gameplay::GamePlayParts parts = kit.BuildGamePlay(scene);
        manager = parts.manager;
        ui = parts.ui;
        // Only the HUD fields the pickups drive; the screen flow stays off.
        ui->SetEnabled(false);
        game::UIManager::Instance = ui;
        level = &*manager->_Levels.front().LevelParent;

        player = parts.player.root;
        ball = parts.player.controller;
        number = &*ball->_BallPhysics;
        testing_support::SetRow(*number, *manager, playerRow);
        body = &*ball->Ball_Rb;
        magnetVolume = &*ball->Magnet_Trigger;
        attraction = magnetVolume->GetComponent<game::MagnetTrigger>();
        if (!magnetOwnBody) Destroy(*magnetVolume->GetComponent<Rigidbody>());
        magnetParticle = &*ball->MagnetParticle;
        skinChange = &*ball->BallSkinChangeParticle;
        if (place) place(*this);
    }
};

} // namespace pickup_test
