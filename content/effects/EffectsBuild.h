#pragma once
// Puts the parts of effects.json into a scene: the water that follows the ball, with its splash volume
// and floating scatter, and the supports of a track standing in it; the bumps of the follow camera; and
// the orbiting cameras of the screens where the game stands still.
#include "content/readers/EffectsData.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/water/WaterSurface.h"

#include <functional>

namespace game {
class UIManager;
}

namespace content::effects {

// Where a game scene takes its effects.
struct EffectsSite {
    platform::Transform& ball;       // the player ball
    platform::VirtualCamera& follow; // the camera that follows it
    const game::UIManager& screens;  // its main menu, gallery and (level mode) completion screen
};

// Everything of `data` that the scene's data asks for, built last so that nothing before it changes.
void AddEffects(const EffectsData& data, const EffectsSite& site);

platform::water::WaterSurface& BuildWater(const WaterData& data, platform::Transform& ball);

// Square supports under a track from z = 0 to `length`, one every `every` metres, from under its floor
// down into the water; `centreX` gives the track's centre line at z. Children of `parent`, drawn only.
void BuildSupports(const SupportsData& data, float waterLevel, float length,
                   const std::function<float(float)>& centreX, platform::Transform& parent);

// Gives the follow camera its spring and the scene the knocks of merges, spikes, glass and walls.
void AddBumps(const BumperData& data, platform::VirtualCamera& follow);

// An orbiting camera on a screen: live while the screen shows. With a target it circles it; without,
// it circles what the live camera was showing when the screen opened.
platform::VirtualCamera& AddOrbit(const OrbitData& data, platform::GameObject& screen,
                                  platform::Transform* target);

} // namespace content::effects
