#pragma once
// Building blocks of the scenes' UI: rectangles anchored in their parent, pictures, labels and buttons
// whose click handler the builder binds. Sizes and positions are pixels of the 1080 × 1920 portrait
// screen; anchors are fractions of the parent's rectangle. A taller screen is as wide and taller: what is
// pinned to an edge or the middle keeps its distance from it there, and controls along the edges sit in
// a safe frame, clear of the notch and the home indicator.
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace content::ui {

struct Place {
    platform::Vec2 anchor{0.5f, 0.5f};
    platform::Vec2 position{0, 0};
    platform::Vec2 size{100, 100};
};

// Where a place laid out at `at` (fractions of the 1080 × 1920 screen) keeps its distance on a taller one.
enum class Pin { Bottom, Middle, Top };
Place Pinned(Pin pin, platform::Vec2 at, platform::Vec2 size);

// An element with its rectangle under `parent`.
platform::GameObject& Element(const std::string& name, platform::Transform* parent, const Place& place,
                              bool active = true);
// An element filling its parent.
platform::GameObject& Panel(const std::string& name, platform::Transform* parent, bool active = true);
// An element filling its parent but the screen's safe insets: the frame of controls along the edges.
platform::GameObject& SafeFrame(const std::string& name, platform::Transform* parent);
platform::Image& AddImage(platform::GameObject& object, std::string sprite, platform::Color color = {});
// A picture that lets clicks through to what lies under it.
platform::Image& AddDecal(platform::GameObject& object, std::string sprite, platform::Color color = {});
platform::Text& Label(const std::string& name, platform::Transform* parent, const Place& place,
                      std::string text, float fontSize);
// A button with its picture and, when given, a caption; `onClick` is what pressing it does. The caption
// fills the button but a margin at the sides, so it stays on it when the button is resized later; its
// letters are `captionSize` pixels high, or two fifths of the placed button's height when that is 0.
platform::Button& ButtonElement(const std::string& name, platform::Transform* parent, const Place& place,
                                std::string sprite, std::function<void()> onClick, std::string caption = {},
                                float captionSize = 0);

} // namespace content::ui
