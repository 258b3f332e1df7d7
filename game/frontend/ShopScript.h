#pragma once
// The shop screen: no goods, a back button and an empty purchase hook.
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

#include <string>

namespace game {

class ShopScript : public platform::Behaviour<ShopScript> {
public:
    platform::Ref<platform::Canvas> _canvas; // the game's UI canvas, in overlay mode while the shop shows

    // Closes the shop and gives the canvas back to the scene camera.
    void ShopBack();
    void OnPurchase(const std::string& id);
};

} // namespace game
