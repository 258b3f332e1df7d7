#pragma once
// The play HUD's frame and the screens that both game scenes build around it: tap to play, the gallery,
// settings, shop and restart buttons of the play HUD, the settings drawer with the sound and vibration
// switches, the main menu with the two mode buttons, the skin gallery and the shop. Every button is bound
// here, and named so that a timeline can click it.
#include "content/readers/SceneData.h"
#include "game/frontend/UIManager.h"

#include <string>
#include <vector>

namespace content {

// Object names of the buttons.
inline constexpr const char* kTapToPlayButton = "TapToPlayButton";
inline constexpr const char* kGalleryButton = "BallSelectButton";
inline constexpr const char* kSettingsButton = "SettingsButton";
inline constexpr const char* kShopButton = "ShopButton";
inline constexpr const char* kRestartButton = "RestartButton";
inline constexpr const char* kSoundSwitch = "SoundSwitch";         // switches sound off
inline constexpr const char* kSoundOffHover = "SoundOffHover";     // shown while off; switches it on
inline constexpr const char* kVibrateSwitch = "VibrateSwitch";     // switches vibration off
inline constexpr const char* kVibrateOffHover = "VibrateOffHover"; // shown while off; switches it on
inline constexpr const char* kMode2048Button = "Mode2048Button";
inline constexpr const char* kModeInfinityButton = "ModeInfinityButton";
inline constexpr const char* kNextButton = "NextButton";
inline constexpr const char* kCompleteRestartButton = "CompleteRestartButton";
inline constexpr const char* kHomeButton = "HomeButton";
inline constexpr const char* kMenuButton = "MenuButton"; // on the play screen until the tap
inline constexpr const char* kGalleryBackButton = "GalleryBackButton";
inline constexpr const char* kShopBackButton = "ShopBackButton";
// Skin button n is kSkinButton + n.
inline constexpr const char* kSkinButton = "SkinButton";

// The gallery's lowest part, up to this fraction of the screen's height, is a stage where the scene
// shows through: the player ball, circled by the gallery's camera.
inline constexpr float kGalleryStageTop = 0.25f;

// The play HUD's frame on a canvas of its own, drawn by the scene camera: the HUD screen with the magnet
// bar (its filler showing `fillerSprite`), the coin balance and the score label `scoreName`; the screen
// flow with those set, and the currency manager on the coin balance.
struct HudFrame {
    game::UIManager* flow;
    platform::Transform* canvas;
    platform::Text* score;
};
HudFrame BuildHudFrame(const std::string& fillerSprite, const std::string& scoreName);

// Each under `parent`, setting the fields of `ui` it builds.
void BuildPlayHud(game::UIManager& ui, platform::Transform& hud);
void BuildMainMenu(game::UIManager& ui, platform::Transform& canvas);
void BuildGallery(game::UIManager& ui, platform::Transform& canvas, const std::vector<Skin>& skins);
void BuildShop(game::UIManager& ui, platform::Transform& canvas);

} // namespace content
