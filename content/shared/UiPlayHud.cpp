// The play HUD's controls: tap to play over the whole HUD, then one row along the top edge, clear of
// where the steering finger goes: the settings button at the left with its drawer of two switches below
// it, the shop button, the restart button, and at the right the gallery button, which the tap slides away
// to the right, off the screen. Until the tap a menu button low at the left leads to the main menu.
#include "content/shared/Screens.h"
#include "content/shared/UiElements.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/UIAnimator.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/RectTransform.h"

namespace content {

using namespace platform;
using ui::Place;

namespace {

constexpr float kSwitchRestScale = 0.6f; // the switches pop from here to full size when the drawer opens
constexpr float kTapCaptionSize = 96;    // "Tap to play" over the whole HUD: large, as on a title screen
constexpr float kRetryCaptionSize = 60;  // read at a glance on a phone in the middle of a run
constexpr float kMenuCaptionSize = 48;   // "Menu" within the button's width

// A switch: pressing it switches its setting off; the overlay shown while the setting is off switches it
// back on. The overlay's first look follows the stored setting.
GameObject& Switch(Transform& drawer, const char* name, const char* hoverName, const char* sprite, float y,
                   bool off, std::function<void()> switchOff, std::function<void()> switchOn,
                   GameObject*& hover) {
    Button& button = ui::ButtonElement(name, &drawer, {{0.5f, y}, {0, 0}, {160, 160}},
                                       std::string(sprite) + "_on", std::move(switchOff));
    GameObject& object = button.gameObject();
    object.transform().SetLocalScale({kSwitchRestScale, kSwitchRestScale, 1});
    auto& entrance = object.AddComponent<tween::TweenAnimation>();
    entrance.kind = tween::TweenAnimation::Kind::Scale;
    entrance.endValue = {1, 1, 1};
    entrance.duration = 0.3f;
    entrance.ease = tween::Ease::OutBack;
    entrance.unscaled = true;
    entrance.playOnStart = false;
    hover = &ui::ButtonElement(hoverName, &object.transform(), {{0.5f, 0.5f}, {0, 0}, {160, 160}},
                               std::string(sprite) + "_off", std::move(switchOn))
                 .gameObject();
    hover->SetActive(off);
    return object;
}

void BuildSettings(game::UIManager& ui, Transform& hud, const Ref<game::UIManager>& flow) {
    ui::ButtonElement(kSettingsButton, &hud, ui::Pinned(ui::Pin::Top, {0.1f, 0.86f}, {140, 140}),
                      "settings_button", [flow] { flow->SettingsBtn(); });
    GameObject& drawer = ui::Element("SettingBar", &hud, ui::Pinned(ui::Pin::Top, {0.1f, 0.74f}, {180, 380}));
    ui::AddImage(drawer, "setting_bar");
    drawer.transform().SetLocalScale({0, 1, 1}); // closed
    const Store& store = Store::Current();
    const bool soundOff =
        store.GetFloat("Sound", game::SoundManager::kOnDecibels) <= game::SoundManager::kOffDecibels;
    const bool vibrateOff = store.GetInt("Vibrate", 1) == 0;
    GameObject* soundHover = nullptr;
    GameObject* vibrateHover = nullptr;
    Switch(
        drawer.transform(), kSoundSwitch, kSoundOffHover, "sound", 0.72f, soundOff,
        [flow] { flow->SoundOff(); }, [flow] { flow->SoundOn(); }, soundHover);
    Switch(
        drawer.transform(), kVibrateSwitch, kVibrateOffHover, "vibration", 0.28f, vibrateOff,
        [flow] { flow->VibrateOff(); }, [flow] { flow->VibrateOn(); }, vibrateHover);
    ui.SettingBar = drawer.transform();
    ui.SoundOffHover = *soundHover;
    ui.VibrateOffHover = *vibrateHover;
}

} // namespace

void BuildPlayHud(game::UIManager& ui, Transform& hud) {
    const Ref<game::UIManager> flow(ui);
    // First, so that the HUD's other buttons lie above it.
    Button& tap = ui::ButtonElement(
        kTapToPlayButton, &hud, {}, "tap_to_play", [flow] { flow->TaptoPlayBtn(); }, "Tap to play",
        kTapCaptionSize);
    tap.gameObject().GetComponent<RectTransform>()->Stretch();
    tap.gameObject().GetComponent<Image>()->color.a = 0; // the whole HUD takes the tap
    ui.TapPlayBtn = tap.gameObject();
    // On tap to play, so that it goes with the tap; low at the left, above the banner and away from the
    // middle, where a thumb taps to play.
    ui::ButtonElement(
        kMenuButton, &ui::SafeFrame("ReadyControls", &tap.transform()).transform(),
        ui::Pinned(ui::Pin::Bottom, {0.14f, 0.2f}, {180, 140}), "home_button", [flow] { flow->MenuBtn(); },
        "Menu", kMenuCaptionSize);

    // The controls along the top edge, clear of the notch.
    Transform& edge = ui::SafeFrame("HudControls", &hud).transform();
    using ui::Pin;
    Button& gallery =
        ui::ButtonElement(kGalleryButton, &edge, ui::Pinned(Pin::Top, {0.9f, 0.86f}, {160, 160}),
                          "ball_select_button", [flow] { flow->OpenBallSelection(true); });
    auto& slide = gallery.gameObject().AddComponent<game::UIAnimator>();
    slide.StartOnEnable = false; // the tap starts it
    slide.MoveInX = true;
    slide.XEasy = tween::Ease::InBack;
    slide.time = 0.5f;
    ui.BallSelectBtn = gallery.gameObject();

    ui::ButtonElement(kShopButton, &edge, ui::Pinned(Pin::Top, {0.27f, 0.86f}, {140, 140}), "shop_button",
                      [flow] { flow->ShopBtn(); });
    ui::ButtonElement(
        kRestartButton, &edge, ui::Pinned(Pin::Top, {0.66f, 0.86f}, {220, 140}), "restart_button",
        [flow] { flow->GamePlayRestart(); }, "Retry", kRetryCaptionSize);
    BuildSettings(ui, edge, flow);
}

} // namespace content
