#pragma once
// The level-mode run: holds the level table and the level ball table, and loads the stored level and
// then the player ball.
#include "game/data/DataManager.h"
#include "game/level/LevelData.h"
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"

#include <string>
#include <vector>

namespace game {

class GameManager : public platform::Behaviour<GameManager> {
public:
    // One row of a ball table; row i of the level table stands for ball number 2^(i+1).
    struct BallsInfo {
        std::string ballName;
        platform::Ref<platform::GameObject> Ball; // template of a loose ball of this number
        float BallScale = 1;
        int BallCountNo = 2;
        float Offsetx = 0;
        float Offsety = 0;
        platform::MaterialRef BallColorMat; // slot 0 of a ball body
        platform::MaterialRef BallNoMat;    // slot 1 of a ball body
    };
    struct LevelInfo {
        platform::Ref<platform::GameObject> LevelParent;
    };

    static inline platform::Ref<GameManager> Instance;

    std::vector<BallsInfo> _BallsInfo;
    std::vector<LevelInfo> _Levels;
    platform::Ref<LevelData> CurrentLevel;
    platform::Ref<platform::GameObject> Player;
    int BallSkin_No = 0;
    int CurrentLevelNo = 0; // row of the loaded level
    platform::Ref<platform::GameObject> FinishParticle;
    platform::Ref<DataManager> _dataManager;

    void Awake() override;
    void Start() override;

    // Activates the stored level, then the player ball, whose controller reads CurrentLevel and
    // BallSkin_No when it wakes.
    void IntializeData();

private:
    int LevelRowToPlay();
};

// Puts a ball table row's colour and number materials into slots 0 and 1 of a copy of the renderer's
// material list and makes that copy the renderer's list. Throws std::out_of_range for fewer than two
// slots.
void ApplyBallRowMaterials(platform::MeshRenderer& renderer, const GameManager::BallsInfo& row);

} // namespace game
