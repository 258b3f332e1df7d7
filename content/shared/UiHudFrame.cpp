// The frame of the play HUD that both scenes build before the screens around it: the canvas, the HUD
// screen with the magnet bar, the coin balance and the score label, and the screen flow's fields for them.
#include "content/shared/Screens.h"
#include "content/shared/UiElements.h"
#include "game/data/CurrencyManager.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace content {

using namespace platform;

HudFrame BuildHudFrame(const std::string& fillerSprite, const std::string& scoreName) {
    Engine& engine = Engine::Current();
    GameObject& canvasObject = engine.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<RectTransform>().Stretch();
    // Drawn by the scene camera; the shop puts it over everything while it is open.
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = engine.FindObjectOfType<Camera>(true);

    GameObject& screen = ui::Panel("GamePlayScreen", &canvasObject.transform());
    Transform* top = &ui::SafeFrame("HudReadouts", &screen.transform()).transform();
    using ui::Pin;
    // Below the row of buttons, on a dark track, so that what is left of the magnet's time reads at a glance.
    GameObject& bar = ui::Element("MagnetBar", top, ui::Pinned(Pin::Top, {0.5f, 0.8f}, {600, 40}), false);
    ui::AddDecal(bar, "magnet_track");
    auto& filler = ui::AddDecal(
        ui::Element("MagnetFiller", &bar.transform(), {{0.5f, 0.5f}, {0, 0}, {600, 40}}), fillerSprite);
    filler.SetFillAmount(0); // empty until a magnet fills it
    // The coin balance on a plate of its own with a coin beside it, so that it reads as coins over the
    // water and the sky.
    GameObject& coinPlate = ui::Element("CoinPlate", top, ui::Pinned(Pin::Top, {0.88f, 0.945f}, {230, 100}));
    ui::AddDecal(coinPlate, "coin_plate");
    ui::AddDecal(ui::Element("Coin", &coinPlate.transform(), {{0.2f, 0.5f}, {0, 0}, {64, 64}}), "coin");
    auto& coins = ui::Label("Coins", &coinPlate.transform(), {{0.62f, 0.5f}, {0, 0}, {140, 90}}, "", 60);
    // The level or the best score, on a dark plate of its own: it reads over the far end of the track.
    GameObject& plate = ui::Element("ScorePlate", top, ui::Pinned(Pin::Top, {0.5f, 0.945f}, {420, 130}));
    ui::AddDecal(plate, "score_plate");
    auto& score = ui::Label(scoreName, &plate.transform(), {{0.5f, 0.5f}, {0, 0}, {400, 120}}, "", 84);

    auto& flow = engine.CreateObject("UIManager").AddComponent<game::UIManager>();
    flow.GamePlayScreen = screen;
    flow.magnetFiller = filler;
    flow.magnetBar = bar;
    flow._canvas = canvas;
    engine.CreateObject("CurrencyManager").AddComponent<game::CurrencyManager>().CurrencyText = coins;
    return {&flow, &canvasObject.transform(), &score};
}

} // namespace content
