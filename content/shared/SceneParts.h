#pragma once
// The small pieces every scene builder places its objects with: a child at a local position (and size),
// a mesh renderer with its materials, and a material of one colour.
#include "platform/core/Engine.h"
#include "platform/core/Visuals.h"

#include <string>
#include <vector>

namespace content {

// An object under `parent` at a local position, active or not.
platform::GameObject& Part(const std::string& name, platform::Transform& parent, platform::Vec3 at = {},
                           bool active = true);
// An object under `parent` centred at a local position and scaled to `size`.
platform::GameObject& Block(const std::string& name, platform::Transform& parent, platform::Vec3 centre,
                            platform::Vec3 size);
// A mesh renderer with the given materials, slot by slot.
platform::MeshRenderer& Look(platform::GameObject& object, const char* mesh,
                             std::vector<platform::MaterialRef> materials);
// A plain material of one colour, see-through or not, with `label` drawn on it.
platform::MaterialRef Paint(const std::string& name, platform::Color color, bool transparent = false,
                            std::string label = {});

} // namespace content
