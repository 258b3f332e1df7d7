/*
 * Creates UI objects in the current engine and gives them rectangles, pictures, texts and click
 * handlers. Element makes a rectangle of a given size and Panel one that fills its parent; labels,
 * buttons and the safe frame are built on these two.
 */
#include "content/shared/UiElements.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace content::ui {

using namespace platform;

namespace {
constexpr float kCaptionMargin = 14; // pixels between a caption and its button's sides
}

// Turns a height given as a fraction of the screen into a pixel distance from the pinned edge or
// middle. Top at 0.8 gives anchor 1 and an offset of (0.8 - 1) * 1920 = -384, so the element stays
// 384 pixels below the top of a taller screen. The x stays a fraction, as the width does not
// change.
Place Pinned(Pin pin, Vec2 at, Vec2 size) {
    constexpr float kHeight = 1920;
    const float edge = pin == Pin::Bottom ? 0 : pin == Pin::Middle ? 0.5f : 1;
    return {{at.x, edge}, {0, (at.y - edge) * kHeight}, size};
}

GameObject& Element(const std::string& name, Transform* parent, const Place& place, bool active) {
    GameObject& object = Engine::Current().CreateObject(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    // Both anchors are the same point, so sizeDelta is the size itself and does not follow the
    // parent's.
    rect.anchorMin = rect.anchorMax = place.anchor;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    object.SetActive(active);
    return object;
}

GameObject& Panel(const std::string& name, Transform* parent, bool active) {
    GameObject& object = Engine::Current().CreateObject(name, parent);
    object.AddComponent<RectTransform>().Stretch();
    object.SetActive(active);
    return object;
}

GameObject& SafeFrame(const std::string& name, Transform* parent) {
    GameObject& frame = Panel(name, parent);
    frame.AddComponent<SafeArea>();
    return frame;
}

Image& AddImage(GameObject& object, std::string sprite, Color color) {
    auto& image = object.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

Image& AddDecal(GameObject& object, std::string sprite, Color color) {
    Image& image = AddImage(object, std::move(sprite), color);
    image.raycastTarget = false;
    return image;
}

Text& Label(const std::string& name, Transform* parent, const Place& place, std::string text,
            float fontSize) {
    auto& label = Element(name, parent, place).AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    return label;
}

Button& ButtonElement(const std::string& name, Transform* parent, const Place& place, std::string sprite,
                      std::function<void()> onClick, std::string caption, float captionSize) {
    GameObject& object = Element(name, parent, place);
    AddImage(object, std::move(sprite));
    auto& button = object.AddComponent<Button>();
    button.onClick = std::move(onClick);
    if (!caption.empty()) {
        GameObject& line = Panel("Caption", &object.transform());
        // On a stretched rectangle sizeDelta is the difference from the parent: -28 makes the
        // caption of a 600 pixel button 572 wide.
        line.GetComponent<RectTransform>()->sizeDelta = {-2 * kCaptionMargin, 0};
        auto& label = line.AddComponent<Text>();
        label.text = std::move(caption);
        // A button 160 pixels high gets letters of 64. The size is fixed here and does not follow
        // a later resize.
        label.fontSize = captionSize > 0 ? captionSize : place.size.y * 0.4f;
    }
    return button;
}

} // namespace content::ui
