// The skin gallery: nine skin buttons in a three-by-three grid, each with the six children the gallery
// draws (icon, name, frame, locked mark, unlocked mark, selected mark), a preview of each skin beside the
// stage where the player ball shows, the confetti of an unlock and the back button.
#include "content/shared/Screens.h"
#include "content/shared/UiElements.h"
#include "game/frontend/BallSkinSelection.h"
#include "game/level/GameManager.h"
#include "platform/core/Visuals.h"
#include "platform/ui/RectTransform.h"

namespace content {

using namespace platform;
using ui::Place;

namespace {

constexpr int kColumns = 3;

GameObject& SkinButton(game::BallSkinSelection& gallery, Transform& grid, int n, const Skin& skin) {
    const Ref<game::BallSkinSelection> owner(gallery);
    const Vec2 anchor{0.2f + 0.3f * float(n % kColumns), 0.75f - 0.2f * float(n / kColumns)};
    Button& button = ui::ButtonElement(kSkinButton + std::to_string(n), &grid, {anchor, {0, 0}, {280, 320}},
                                       gallery.NormalBallScreen, [owner, n] { owner->SelectBallFunc(n); });
    Transform* b = &button.transform();
    ui::AddDecal(ui::Element("Icon", b, {{0.5f, 0.55f}, {0, 0}, {200, 200}}), skin.texture);
    ui::Label("Name", b, {{0.5f, 0.12f}, {0, 0}, {260, 56}}, skin.name, 40);
    ui::AddDecal(ui::Element("Frame", b, {{0.5f, 0.5f}, {0, 0}, {280, 320}}), gallery.FaderBlue);
    // As laid out every skin looks locked; the gallery redraws the unlocked ones when it opens.
    // A badge in the corner, so that a locked skin still shows what it looks like.
    ui::AddDecal(ui::Element("Locked", b, {{0.22f, 0.86f}, {0, 0}, {96, 60}}), "lock_watch_ad");
    ui::AddDecal(ui::Element("Unlocked", b, {{0.8f, 0.85f}, {0, 0}, {60, 60}}, false), "unlocked_mark");
    ui::AddDecal(ui::Element("Selected", b, {{0.8f, 0.85f}, {0, 0}, {60, 60}}, false), "selected_tick");
    return button.gameObject();
}

} // namespace

void BuildGallery(game::UIManager& ui, Transform& canvas, const std::vector<Skin>& skins) {
    GameObject& screen = ui::Panel("BallSelectionScreen", &canvas, false);
    // The whole screen takes the presses; all but the stage is darkened.
    ui::AddImage(screen, "gallery_stage");
    GameObject& backdrop = ui::Panel("Backdrop", &screen.transform());
    backdrop.GetComponent<RectTransform>()->anchorMin.y = kGalleryStageTop;
    ui::AddDecal(backdrop, "gallery_background");
    auto& gallery = screen.AddComponent<game::BallSkinSelection>();
    gallery.FaderGreen = "fader_green";
    gallery.FaderBlue = "fader_blue";
    gallery.ActiveBallScreen = "skin_button_active";
    gallery.NormalBallScreen = "skin_button_normal";
    gallery.Manager = ui.GameMangerScript;

    Transform* top = &ui::SafeFrame("GalleryEdges", &screen.transform()).transform();
    ui::Label("GalleryTitle", top, ui::Pinned(ui::Pin::Top, {0.5f, 0.92f}, {900, 140}), "Balls", 80);
    constexpr Vec2 kPreviewSize{200, 200};
    GameObject& previews = ui::Element("Previews", &screen.transform(),
                                       {{0.14f, 0.5f * kGalleryStageTop}, {0, 0}, kPreviewSize});
    for (std::size_t n = 0; n < skins.size(); ++n) {
        gallery.Balls.push_back(SkinButton(gallery, screen.transform(), int(n), skins[n]));
        GameObject& preview = ui::Element("Preview" + std::to_string(n), &previews.transform(),
                                          {{0.5f, 0.5f}, {0, 0}, kPreviewSize}, false);
        ui::AddDecal(preview, skins[n].texture);
        gallery.Ball_Skin.push_back(preview);
    }
    GameObject& confetti = ui::Panel("Confetti", &screen.transform());
    gallery.ConfettiParticle = confetti.AddComponent<ParticleSystem>();

    const Ref<game::UIManager> flow(ui);
    ui::ButtonElement(kGalleryBackButton, top, ui::Pinned(ui::Pin::Top, {0.12f, 0.93f}, {140, 140}),
                      "back_button", [flow] { flow->OpenBallSelection(false); });
    ui.BallSelectionScreen = screen;
}

} // namespace content
