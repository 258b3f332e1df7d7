#pragma once
// What the bot sees of a run, read from the scene each frame as a player reads the screen: the player
// ball with its number, the loose balls it can merge with, spikes, pickups and the floor under the
// track. Numbers are rows of the mode's ball table, so that equal rows merge into the next row in both
// modes and a spike takes one row off.
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <optional>
#include <vector>

namespace game {
class BallController;
class BallControllerInfinite;
} // namespace game

namespace app {

struct SeenBall {
    float x, z, radius;
    int row;
};

struct SeenBox {
    float x, z;         // centre
    float halfX, halfZ; // extents along the world axes
};

struct SeenPickup {
    float x, z, half;
};

// A floor box whose top is the track's surface: its centre line and half width at any z it spans.
struct SeenFloor {
    float x, z;  // centre
    float slope; // sideways travel of the centre line per unit of z
    float halfZ; // half of its extent along z
    float halfWidth;
};

struct SeenPlayer {
    float x, z, radius;
    int row;
    bool rolling = false;
    bool widthLimited = true; // on straight track the ball's x is held within ±trackWidth/2
    bool penaltyRunning = false;
    float forwardSpeed = 0, sideGain = 0, trackWidth = 0, sensitivity = 1;
};

struct BotView {
    std::optional<SeenPlayer> player; // none while no player ball is in play
    std::vector<SeenBall> balls;
    std::vector<SeenBox> spikes;
    std::vector<SeenPickup> pickups;
    std::vector<SeenFloor> floors;
    // The player's controller as last found, in either mode: looked for again only once it is gone.
    platform::Ref<game::BallController> levelBall;
    platform::Ref<game::BallControllerInfinite> endlessBall;

    // The centre line and half width of the floor at z, if any floor spans it.
    std::optional<std::pair<float, float>> TrackAt(float z) const;
};

// Refills `view` from the active scene (level or endless mode); its vectors keep their storage.
void ReadScene(platform::Engine& engine, BotView& view);

} // namespace app
