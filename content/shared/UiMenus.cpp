// The main menu with the two mode buttons on a card, and the shop, both hidden at the start.
#include "content/shared/Screens.h"
#include "content/shared/UiElements.h"
#include "game/frontend/ShopScript.h"

namespace content {

using namespace platform;

void BuildMainMenu(game::UIManager& ui, Transform& canvas) {
    const Ref<game::UIManager> flow(ui);
    GameObject& menu = ui::Panel("MainMenuScreen", &canvas, false);
    ui::AddImage(menu, "main_menu");
    using ui::Pin;
    // An opaque card under the title and the mode buttons: what the world shows behind them (the ball
    // that ended a level, its number) stays out of them, and around it the scene shows through.
    ui::AddDecal(
        ui::Element("MainMenuCard", &menu.transform(), ui::Pinned(Pin::Middle, {0.5f, 0.53f}, {820, 1150})),
        "menu_card");
    ui::Label("Title", &menu.transform(), ui::Pinned(Pin::Middle, {0.5f, 0.75f}, {900, 200}), "numroll", 120);
    ui::ButtonElement(
        kMode2048Button, &menu.transform(), ui::Pinned(Pin::Middle, {0.5f, 0.45f}, {600, 160}), "mode_2048",
        [flow] { flow->SelectMode2048(); }, "2048");
    ui::ButtonElement(
        kModeInfinityButton, &menu.transform(), ui::Pinned(Pin::Middle, {0.5f, 0.3f}, {600, 160}),
        "mode_infinity", [flow] { flow->SelectModeInfinity(); }, "Infinity");
    ui.MainMenuScreen = menu;
}

void BuildShop(game::UIManager& ui, Transform& canvas) {
    GameObject& screen = ui::Panel("ShopScreen", &canvas, false);
    ui::AddImage(screen, "shop_background");
    auto& shop = screen.AddComponent<game::ShopScript>();
    shop._canvas = ui._canvas;
    Transform* top = &ui::SafeFrame("ShopEdges", &screen.transform()).transform();
    ui::Label("ShopTitle", top, ui::Pinned(ui::Pin::Top, {0.5f, 0.85f}, {900, 160}), "Shop", 90);
    ui::Label("ShopEmpty", &screen.transform(), {{0.5f, 0.5f}, {0, 0}, {900, 160}}, "Nothing here yet", 48);
    const Ref<game::ShopScript> back(shop);
    ui::ButtonElement(kShopBackButton, top, ui::Pinned(ui::Pin::Top, {0.12f, 0.93f}, {140, 140}),
                      "back_button", [back] { back->ShopBack(); });
    ui.ShopScreen = screen;
}

} // namespace content
