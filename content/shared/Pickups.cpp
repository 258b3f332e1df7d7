/*
 * Places magnets and skin pickups as trigger boxes with a model inside. BuildPickups makes one
 * material per kind, has Pickup build each object, then adds the component for its kind. A skin
 * pickup also gets its previews, hung under the model.
 */
#include "content/shared/Pickups.h"

#include "content/shared/PlayerParts.h"
#include "content/shared/SceneParts.h"
#include "game/common/Magnet.h"
#include "game/common/SkinTrigger.h"
#include "platform/core/Visuals.h"
#include "platform/physics/Collider.h"

#include <string>

namespace content {

using namespace platform;

namespace {

constexpr float kPickupSize = 1.2f; // of the trigger box, a cube standing on the floor
constexpr float kPreviewScale = 0.8f;

GameObject& Pickup(Transform& root, Vec2 at, const std::string& name, const MaterialRef& look,
                   const char* mesh) {
    // Centred at y 0.6, the 1.2 cube spans 0 to 1.2 above the root's floor.
    GameObject& pickup = Part(name, root, {at.x, 0.5f * kPickupSize, at.y});
    auto& box = pickup.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = Vec3(kPickupSize);
    // The model must stay the first child, as BuildPickups finds it with GetChild(0). Scaling it
    // rather than the pickup leaves the trigger box at full size.
    Look(Block("Model", pickup.transform(), {}, Vec3(kPreviewScale)), mesh, {look});
    return pickup;
}

} // namespace

void BuildPickups(const std::vector<Vec2>& magnets, const std::vector<Vec2>& skinPickups, Transform& root,
                  const std::vector<Skin>& skins) {
    const MaterialRef magnetLook = Paint("Magnet", {0.85f, 0.15f, 0.15f, 1});
    const MaterialRef standLook = Paint("SkinPickup", {0.95f, 0.95f, 0.95f, 1});
    for (std::size_t i = 0; i < magnets.size(); ++i)
        Pickup(root, magnets[i], "Magnet" + std::to_string(i), magnetLook, "cube")
            .AddComponent<game::Magnet>();
    for (std::size_t i = 0; i < skinPickups.size(); ++i) {
        // Under the model, a preview's scale comes to 0.8 * 1.02 = 0.816 of the pickup's.
        GameObject& pickup =
            Pickup(root, skinPickups[i], "SkinPickup" + std::to_string(i), standLook, "sphere");
        // The previews dress the pickup's ball as the skins dress the player's.
        pickup.AddComponent<game::SkinTrigger>().Skins = BuildSkins(pickup.transform().GetChild(0), skins);
    }
}

} // namespace content
