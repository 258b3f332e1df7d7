#pragma once
// The endless-mode run: holds the endless ball table, the player ball's root object and the two patch
// slots, and sets the run up when the screen flow enters play in the endless mode.
#include "game/data/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class InfiniteModeManager : public platform::Behaviour<InfiniteModeManager> {
public:
    // One row of the endless ball table: row r is tier r / 13 and number 2^((r mod 13) + 1).
    struct BallsInfo {
        std::string ballName;
        platform::Ref<platform::GameObject> SnakeBall; // template of a chain part of this number
        platform::Ref<platform::GameObject> Ball;      // template of a loose ball of this number
        float BallScale = 1;
        std::int32_t BallCountNo = 2;
        platform::MaterialRef BallColorMat; // slot 0 of a ball body
        platform::MaterialRef BallNoMat;    // slot 1 of a ball body
    };

    static inline platform::Ref<InfiniteModeManager> Instance;

    std::vector<BallsInfo> _BallsInfo;
    std::vector<std::string> BallName_Counter;
    platform::Ref<platform::GameObject> Player;
    std::int32_t BallSkin_No = 0;
    platform::Ref<platform::GameObject> LastPatch;
    platform::Ref<platform::GameObject> CurrentPatch;
    platform::Ref<DataManager> _dataManager;

    void Awake() override;
    void Start() override;

    // Sets the skin, then activates the starting patch and the player, whose controller reads the skin
    // when it wakes.
    void IntializeData();
};

} // namespace game
