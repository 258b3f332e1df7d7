/*
 * Hides the shop object, switches the canvas to camera mode and logs the back button; OnPurchase
 * ignores its id.
 */
#include "game/frontend/ShopScript.h"

#include "game/services/RemoteValues.h"

namespace game {

void ShopScript::ShopBack() {
    gameObject().SetActive(false);
    _canvas->renderMode = platform::Canvas::RenderMode::ScreenSpaceCamera;
    RemoteValues::Instance->LogShopBackButton();
}

void ShopScript::OnPurchase(const std::string&) {}

} // namespace game
