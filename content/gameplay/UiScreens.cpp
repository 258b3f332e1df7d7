// The completion screen, and the wiring of the screen flow to every screen around the play HUD. Every
// screen but the HUD starts hidden.
#include "content/gameplay/UiBuild.h"
#include "content/shared/UiElements.h"
#include "game/frontend/UIAnimator.h"
#include "platform/core/Visuals.h"

#include <cmath>

namespace content::gameplay {

using namespace platform;
using ui::Place;

namespace {

constexpr float kCompleteArrivalRise = 500; // canvas pixels below its place that the card comes from
constexpr float kCompleteArrivalSeconds = 0.4f;

std::uint8_t Channel(float value) {
    return std::uint8_t(std::lround(Clamp01(value) * 255));
}

game::Color32 ToColor32(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

} // namespace

// The completion ball takes the colour and number of the reached row of the ball table; the last row
// (2048) shows the rainbow picture instead. An opaque card under the title, the ball and Next keeps the
// world's numbers from showing through them; around it the see-through backdrop lets the completion
// orbit be seen turning.
void BuildCompleteScreen(game::UIManager& ui, Transform& canvas, const GamePlayData& data) {
    const Ref<game::UIManager> flow(ui);
    GameObject& screen = ui::Panel("GameCompleteScreen", &canvas, false);
    ui::AddImage(screen, "complete_background");
    // Everything but the backdrop rises into place together, with a small overshoot, each time the screen
    // opens: the completion arrives rather than being switched on. (A slide, not a scale: texts keep
    // their font size under a scaled parent.)
    GameObject& panel = ui::Panel("CompletePanel", &screen.transform());
    auto& arrival = panel.AddComponent<game::UIAnimator>();
    arrival.isImage = false;
    arrival.MoveInY = true;
    arrival.StartY = -kCompleteArrivalRise;
    arrival.YEasy = tween::Ease::OutBack;
    arrival.time = kCompleteArrivalSeconds;
    Transform* s = &panel.transform();
    using ui::Pin;
    ui::AddDecal(ui::Element("CompleteCard", s, ui::Pinned(Pin::Middle, {0.5f, 0.55f}, {820, 1260})),
                 "complete_card");
    ui::Label("CompleteTitle", s, ui::Pinned(Pin::Middle, {0.5f, 0.8f}, {900, 160}), "Level complete!", 90);
    GameObject& ball = ui::Element("ComBall", s, ui::Pinned(Pin::Middle, {0.5f, 0.55f}, {400, 400}));
    ui.ComBall = ui::AddDecal(ball, "complete_ball");
    ui.ComBallNumberText =
        ui::Label("ComBallNumber", &ball.transform(), {{0.5f, 0.5f}, {0, 0}, {400, 200}}, "", 120);
    ui.ComballLastBallRainBowSprite = "rainbow_ball";
    for (const BallRow& row : data.balls) {
        ui.ComBallColors.push_back(ToColor32(row.color));
        ui.ComBallNumber.push_back(row.number);
    }
    GameObject& particle =
        ui::Element("CompleteParticle", s, ui::Pinned(Pin::Middle, {0.5f, 0.55f}, {1080, 1080}), false);
    particle.AddComponent<ParticleSystem>().playOnAwake = true;
    ui.CompleteParticle = particle;
    ui::ButtonElement(
        kNextButton, s, ui::Pinned(Pin::Middle, {0.5f, 0.28f}, {600, 160}), "next_button",
        [flow] { flow->NextBtn(); }, "Next");
    // Along the bottom edge, above the home indicator.
    Transform* bottom = &ui::SafeFrame("CompleteEdges", s).transform();
    ui::ButtonElement(
        kCompleteRestartButton, bottom, ui::Pinned(Pin::Bottom, {0.3f, 0.165f}, {300, 150}), "restart_button",
        [flow] { flow->CompleteRestartBtn(); }, "Replay");
    ui::ButtonElement(
        kHomeButton, bottom, ui::Pinned(Pin::Bottom, {0.7f, 0.165f}, {300, 150}), "home_button",
        [flow] { flow->CompleteHomeBtn(); }, "Home");
    ui.GameCompleteScreen = screen;
}

void BuildScreens(game::UIManager& ui, const GamePlayData& data) {
    Transform& hud = ui.GamePlayScreen->transform();
    Transform& canvas = *hud.parent();
    BuildPlayHud(ui, hud);
    BuildMainMenu(ui, canvas);
    BuildCompleteScreen(ui, canvas, data);
    BuildGallery(ui, canvas, data.skins);
    BuildShop(ui, canvas);
}

} // namespace content::gameplay
