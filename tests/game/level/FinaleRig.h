#pragma once
// Level-mode scenes for the finale tests, from the test kit: the persistent services and the "GamePlay"
// scene as its builder builds it, on one bare shipped level whose finale is the shipped glass wall or tile
// layout with the walls or tiles of the test's numbers in its first places. The screen flow loads the
// level 0.1 s after the start, as in the game; the tests then play the finale from its MovePath, the way
// the player ball's hand-off starts it.
#include "content/gameplay/FinaleBuild.h"
#include "game/data/DataManager.h"
#include "game/frontend/UIManager.h"
#include "game/level/BallController.h"
#include "game/level/BallPhysics.h"
#include "game/level/CamLerpWithTween.h"
#include "game/level/EndBox.h"
#include "game/level/FinishScenario.h"
#include "game/level/FinishScenario2.h"
#include "game/level/GameManager.h"
#include "game/level/GlassScript.h"
#include "game/level/LevelData.h"
#include "game/level/TileScript.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace finale_test {

using namespace platform;
namespace gameplay = content::gameplay;

inline constexpr double kFrame = 1.0 / 60;
inline const std::vector<int> kAllNumbers = {2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048};

inline int NumberOf(int index) {
    return 2 << index;
}
inline int IndexOf(int number) {
    int index = 0;
    while (NumberOf(index) < number)
        ++index;
    return index;
}

// The shipped layout of a finale kind, with the numbers of the test in the first places of its walls or
// tiles (and no more places than numbers).
template <class Layout> Layout ShippedLayout(gameplay::Finale kind) {
    return std::get<Layout>(testing_support::BareLevel(1, kind).finaleLayout);
}
template <class Places> void Renumber(Places& places, const std::vector<int>& numbers) {
    EXPECT_LE(numbers.size(), places.size()) << "more numbers than the shipped layout has places";
    places.resize(std::min(places.size(), numbers.size()));
    for (std::size_t i = 0; i < places.size(); ++i)
        places[i].number = numbers[i];
}

class FinaleWorld {
public:
    static constexpr float kTrackLength = 20;

    testing_support::GameKit kit;
    testing_support::TestWorld& world = kit.world;
    testing_support::ServiceRecorders& services = kit.recorders;
    game::DataManager* data = nullptr;
    game::GameManager* manager = nullptr;
    game::UIManager* ui = nullptr;
    game::LevelData* level = nullptr;
    GameObject* levelParent = nullptr;
    GameObject* mainCamera = nullptr;
    VirtualCamera* cv = nullptr; // the finale's

    // The scene on one bare level with the finale `layout`.
    void Build(const gameplay::FinaleLayout& layout) {
        gameplay::GamePlayData scene = testing_support::ShippedGamePlayData();
        gameplay::Level own = testing_support::BareLevel(kTrackLength, gameplay::KindOf(layout));
        own.finaleLayout = layout;
        scene.levels = {own};
        world.Build([&] {
            kit.BuildServices();
            data = kit.data;
            const gameplay::GamePlayParts parts = kit.BuildGamePlay(scene);
            manager = parts.manager;
            ui = parts.ui;
            mainCamera = parts.mainCamera;
            levelParent = &*manager->_Levels.front().LevelParent;
            level = levelParent->GetComponent<game::LevelData>();
        });
    }

    // Plays until the screen flow has loaded the level and the sound sources exist.
    void Begin() {
        world.RunSeconds(0.2);
        ASSERT_TRUE(levelParent->activeSelf());
        ASSERT_TRUE(Log::Errors().empty()) << Log::Errors().front();
    }

    // A flying ball of the finale builder's, of the first row, not spinning.
    GameObject& FlyingBall(const std::string& name, Transform& parent, Vec3 local, bool active) {
        GameObject* ball = nullptr;
        world.Build([&] {
            ball = &gameplay::finale::FlyingBall(name, parent, local,
                                                 testing_support::RowMaterialsOf(*manager).front(), false);
            ball->SetActive(active);
        });
        return *ball;
    }

    double now() { return world.engine().time(); }
    int Cue(const char* clip) { return services.sounds().Count(clip); }
    // Unscaled times of each play of a cue.
    std::vector<double> CueTimes(const char* clip) {
        std::vector<double> out;
        for (const AudioPlay& play : services.sounds().plays())
            if (play.clipName == clip) out.push_back(play.time);
        return out;
    }
    bool CompletionShown() const { return ui->GameCompleteScreen->activeSelf(); }

    std::optional<double> RunUntil(const std::function<bool()>& done, double seconds) {
        return kit.RunUntil(done, seconds);
    }
};

// A glass wall finale on the shipped layout: Ball flies from the end point onto the swing's back seat;
// Ball2 waits on its front seat and flies through the walls to the end of its flight (the shipped one,
// or one ending at `flightEndZ`).
struct GlassRig {
    FinaleWorld& w;
    game::FinishScenario* finale = nullptr;
    std::vector<game::GlassScript*> walls;
    GameObject* wallRow = nullptr;

    GlassRig(FinaleWorld& world, const std::vector<int>& wallNumbers, std::optional<float> flightEndZ = {})
        : w(world) {
        auto layout = ShippedLayout<gameplay::GlassWallLayout>(gameplay::Finale::GlassWall);
        Renumber(layout.walls, wallNumbers);
        if (flightEndZ) layout.flight2.back().z = *flightEndZ;
        w.Build(layout);
        finale = &*w.level->_Finish_Scene;
        w.cv = &*finale->CV;
        wallRow = &finale->transform().Find("Walls")->gameObject();
        for (Transform* wall : wallRow->transform().children())
            walls.push_back(wall->gameObject().GetComponent<game::GlassScript>());
    }

    // The state the player ball's hand-off leaves, then MovePath.
    void Play(int number) {
        finale->BallCurrentNo = number;
        finale->CurrentBallIndex = IndexOf(number);
        finale->MovePath();
    }
    bool Stopped() const { return bool(finale->outcome().stoppedAt()); }
    int Shattered() const {
        int n = 0;
        for (const game::GlassScript* wall : walls)
            n += wall->GlassBroken->activeSelf() && !wall->Glass->activeSelf();
        return n;
    }
};

// A tile finale on the shipped layout: a tile per number, each throwing the ball into the end box in its
// shipped time or in `throwSeconds`.
struct TileRig {
    FinaleWorld& w;
    game::FinishScenario2* finale = nullptr;
    std::vector<game::TileScript*> tiles;
    game::EndBox* box = nullptr;
    GameObject* ball = nullptr;
    float springRest = 0; // the Y scale a tile's spring waits at, as built

    TileRig(FinaleWorld& world, const std::vector<int>& tileNumbers, std::optional<float> throwSeconds = {})
        : w(world) {
        auto layout = ShippedLayout<gameplay::TileLayout>(gameplay::Finale::Tiles);
        Renumber(layout.tiles, tileNumbers);
        if (throwSeconds)
            for (gameplay::TilePlacement& tile : layout.tiles)
                tile.throwSeconds = *throwSeconds;
        w.Build(layout);
        finale = &*w.level->_Finish_Scene2;
        w.cv = &*finale->CV;
        for (const Ref<game::TileScript>& tile : finale->TilesScript)
            tiles.push_back(tile.get());
        box = &*finale->EndBoxScript;
        ball = &finale->Ball->gameObject();
        if (!tiles.empty()) springRest = SpringY(0);
    }

    void Play(int number) {
        finale->BallCurrentNo = number;
        finale->CurrentBallIndex = IndexOf(number);
        finale->MovePath();
    }
    float SpringY(int i) const { return tiles[std::size_t(i)]->Spring->localScale().y; }
    bool Landed() const { return !ball->activeSelf() && box->EndBoxParticle->activeSelf(); }
};

} // namespace finale_test
