// The screens around the play HUD: the main menu, the completion screen and the shop, and the wiring of
// the screen flow to all of them. Every screen but the HUD starts hidden.
#include "content/UiElements.h"
#include "content/gameplay/UiBuild.h"
#include "game/frontend/ShopScript.h"
#include "platform/camera/Camera.h"
#include "platform/core/Visuals.h"
#include "platform/ui/Canvas.h"

#include <cmath>

namespace content::gameplay {

using namespace platform;
using ui::Place;

namespace {

std::uint8_t Channel(float value) {
    return std::uint8_t(std::lround(Clamp01(value) * 255));
}

game::Color32 ToColor32(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

} // namespace

void BuildMainMenu(game::UIManager& ui, Transform& canvas) {
    const Ref<game::UIManager> flow(ui);
    GameObject& menu = ui::Panel("MainMenuScreen", &canvas, false);
    ui::AddImage(menu, "main_menu");
    ui::Label("Title", &menu.transform(), {{0.5f, 0.75f}, {0, 0}, {900, 200}}, "numroll", 120);
    ui::ButtonElement(
        kMode2048Button, &menu.transform(), {{0.5f, 0.45f}, {0, 0}, {600, 160}}, "mode_2048",
        [flow] { flow->SelectMode2048(); }, "2048");
    ui::ButtonElement(
        kModeInfinityButton, &menu.transform(), {{0.5f, 0.3f}, {0, 0}, {600, 160}}, "mode_infinity",
        [flow] { flow->SelectModeInfinity(); }, "Infinity");
    ui.MainMenuScreen = menu;
}

// The completion ball takes the colour and number of the reached row of the ball table; the last row
// (2048) shows the rainbow picture instead.
void BuildCompleteScreen(game::UIManager& ui, Transform& canvas, const GamePlayData& data) {
    const Ref<game::UIManager> flow(ui);
    GameObject& screen = ui::Panel("GameCompleteScreen", &canvas, false);
    ui::AddImage(screen, "complete_background");
    Transform* s = &screen.transform();
    ui::Label("CompleteTitle", s, {{0.5f, 0.8f}, {0, 0}, {900, 160}}, "Level complete!", 90);
    GameObject& ball = ui::Element("ComBall", s, {{0.5f, 0.55f}, {0, 0}, {400, 400}});
    ui.ComBall = ui::AddDecal(ball, "complete_ball");
    ui.ComBallNumberText =
        ui::Label("ComBallNumber", &ball.transform(), {{0.5f, 0.5f}, {0, 0}, {400, 200}}, "", 120);
    ui.ComballLastBallRainBowSprite = "rainbow_ball";
    for (const BallRow& row : data.balls) {
        ui.ComBallColors.push_back(ToColor32(row.color));
        ui.ComBallNumber.push_back(row.number);
    }
    GameObject& particle = ui::Element("CompleteParticle", s, {{0.5f, 0.55f}, {0, 0}, {1080, 1080}}, false);
    particle.AddComponent<ParticleSystem>();
    ui.CompleteParticle = particle;
    ui::ButtonElement(
        kNextButton, s, {{0.5f, 0.28f}, {0, 0}, {600, 160}}, "next_button", [flow] { flow->NextBtn(); },
        "Next");
    ui::ButtonElement(
        kCompleteRestartButton, s, {{0.3f, 0.14f}, {0, 0}, {300, 120}}, "restart_button",
        [flow] { flow->CompleteRestartBtn(); }, "Replay");
    ui::ButtonElement(
        kHomeButton, s, {{0.7f, 0.14f}, {0, 0}, {300, 120}}, "home_button",
        [flow] { flow->CompleteHomeBtn(); }, "Home");
    ui.GameCompleteScreen = screen;
}

void BuildShop(game::UIManager& ui, Transform& canvas) {
    GameObject& screen = ui::Panel("ShopScreen", &canvas, false);
    ui::AddImage(screen, "shop_background");
    auto& shop = screen.AddComponent<game::ShopScript>();
    shop._canvas = ui._canvas;
    ui::Label("ShopTitle", &screen.transform(), {{0.5f, 0.85f}, {0, 0}, {900, 160}}, "Shop", 90);
    ui::Label("ShopEmpty", &screen.transform(), {{0.5f, 0.5f}, {0, 0}, {900, 160}}, "Nothing here yet", 48);
    const Ref<game::ShopScript> back(shop);
    ui::ButtonElement(kShopBackButton, &screen.transform(), {{0.12f, 0.93f}, {0, 0}, {140, 140}},
                      "back_button", [back] { back->ShopBack(); });
    ui.ShopScreen = screen;
}

// The canvas is drawn by the scene camera; the shop puts it over everything while it is open.
void BuildScreens(game::UIManager& ui, const GamePlayData& data) {
    Transform& hud = ui.GamePlayScreen->transform();
    Transform& canvas = *hud.parent();
    auto& drawn = *canvas.gameObject().GetComponent<Canvas>();
    drawn.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    drawn.worldCamera = Engine::Current().FindObjectOfType<Camera>(true);
    ui._canvas = drawn;

    BuildPlayHud(ui, hud);
    BuildMainMenu(ui, canvas);
    BuildCompleteScreen(ui, canvas, data);
    BuildGallery(ui, canvas, data.skins);
    BuildShop(ui, canvas);
}

} // namespace content::gameplay
