#pragma once
// Everything the "GamePlay" scene is built from, read and checked before the run starts: the player
// ball and camera tuning (gameplay.json), the level-mode ball table (balls.json), the nine ball skins
// (skins.json), the finale layouts (finales.json) and the levels (levels/levels.json and the level files
// it lists). Formats are in
// content/README.md.
#include "content/readers/FinaleData.h"
#include "content/readers/HazardData.h"
#include "content/readers/SceneData.h"
#include "platform/core/JsonData.h"
#include "platform/core/Math.h"

#include <filesystem>
#include <string>
#include <vector>

namespace content::gameplay {

struct PlayerTuning {
    float forwardSpeed;
    float sideSpeed;
    float trackWidth;
    float touchSensitivity;
    float startZ;
};

struct BallRow {
    std::string name;
    int number;
    float scale;
    platform::Color color;
};

// How a curved section's volume acts on the camera target and the ball.
enum class CurveCamera {
    Turn,  // curved mode on, width limits off, target turns -5 degrees while it shifts
    Left,  // target turns +5 degrees while it shifts
    Reset, // target turns back to straight while it shifts
    Shift, // curved mode on, width limits off, target shifts in `seconds` without turning
};

struct Section {
    float length;
    bool curved = false;
    float shift = 0; // sideways move of the track centre over the section
    CurveCamera camera = CurveCamera::Turn;
    float seconds = 0; // length of a Shift section's camera move
};

struct Level {
    std::string file; // as named in levels.json
    float width;
    std::vector<Section> sections;
    platform::Vec3 endPoint; // from the centre of the track's end
    Finale finale;
    FinaleLayout finaleLayout; // of that kind
    std::string completePicture;
    int par; // the ball number a good run brings to the finale
    Hazards hazards;

    bool isCurved() const;
    float length() const; // of the track, without the finale's floor
};

struct GamePlayData {
    PlayerTuning player;
    CameraTuning camera;
    std::vector<BallRow> balls;
    std::vector<Skin> skins;
    std::vector<Level> levels;
};

inline constexpr int kBallRows = 11;

// Throws platform::DataError naming the file, the JSON path and what is wrong.
GamePlayData LoadGamePlayData(const std::filesystem::path& contentDir);
Level ReadLevel(const platform::JsonNode& root, std::string file, const PlayerTuning& player,
                const FinaleLayouts& finales);

} // namespace content::gameplay
