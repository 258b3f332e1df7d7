#pragma once
// Descriptor of one hand-built level, on the level's parent object: where the track ends, which finale
// it uses, its completion picture and whether it has curved sections. No behaviour of its own.
#include "platform/core/Engine.h"

#include <string>

namespace game {

class FinishScenario;
class FinishScenario2;

class LevelData : public platform::Behaviour<LevelData> {
public:
    platform::Ref<platform::Transform> EndPos;
    platform::Ref<FinishScenario> _Finish_Scene;
    platform::Ref<FinishScenario2> _Finish_Scene2;
    std::string completeScreenBg; // sprite name
    bool isCurved = false;
    bool isFinishScanario2 = false;
};

} // namespace game
