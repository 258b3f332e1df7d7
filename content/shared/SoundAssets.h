#pragma once
// The game's sound assets, made in code rather than shipped as files: a mixer with the two exposed
// volume parameters of the sound switch, its effects and music groups, a short synthesised clip for
// every cue and two music loops.
#include "game/audio/SoundManager.h"
#include "platform/core/GameObject.h"

#include <string>

namespace content {

// Adds a SoundManager to `object` with a fresh mixer (its levels are set by the manager on its first
// frame) and every clip. The clips are made once per process and shared.
game::SoundManager& AddSoundManager(platform::GameObject& object);

// The clip made for a clip field of SoundManager ("ClickSound", "MenuMusic", ...); null for an unknown
// name.
platform::AudioClipRef SoundClip(const std::string& name);

} // namespace content
