/*
 * Turns finger events and names into button clicks. Components register as targets, each with a
 * filter that says whether it takes the pointer, and HitTest picks the topmost of those under a
 * point, then climbs from it to an enabled button. Input keeps the button found at Down for each
 * finger and clicks it if Up resolves to the same one. Clicking by name skips the hit test and
 * needs just a clickable button on an object so named.
 */
#include "platform/ui/UiSystem.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent(); t = t->parent())
        ++depth;
    return depth;
}

int SiblingIndex(const Transform& t) {
    const auto& siblings = t.parent()->children();
    return int(std::find(siblings.begin(), siblings.end(), &t) - siblings.begin());
}

// Drawing order within one canvas: depth first, a parent before its children, earlier siblings first.
bool DrawnAfter(const Transform& a, const Transform& b) {
    // The deeper node is lifted to the other's depth, then both climb in step until they share a
    // parent; the order of those two siblings decides.
    const Transform* x = &a;
    const Transform* y = &b;
    int dx = Depth(x), dy = Depth(y);
    // Set only when a is the deeper one. If the two meet after the lift, null means that b lies
    // under a, or that both are the same node, so a is not drawn after.
    const Transform* xBelowCommon = nullptr;
    while (dx > dy) {
        xBelowCommon = x;
        x = x->parent();
        --dx;
    }
    while (dy > dx) {
        y = y->parent();
        --dy;
    }
    if (x == y) return xBelowCommon != nullptr; // one contains the other: the descendant is drawn after
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    // Nodes from separate trees end at two roots, both with a null parent. SiblingIndex would
    // dereference that, so the answer is false.
    return x->parent() && SiblingIndex(*x) > SiblingIndex(*y);
}

Button* FirstEnabledButton(const GameObject& object) {
    // The climb passes disabled buttons but stops at the first enabled one, even if it is not
    // clickable. HitTest then returns null, so such a button blocks those above it.
    for (const GameObject* o = &object; o; o = o->parentObject())
        for (auto& component : o->components())
            if (auto* button = dynamic_cast<Button*>(component.get()); button && button->isActiveAndEnabled())
                return button;
    return nullptr;
}

} // namespace

UiSystem& UiSystem::Get() {
    return Engine::Current().System<UiSystem>();
}

void UiSystem::AddTarget(Component& target, HitFilter takesPointer) {
    // Registering again replaces the entry and moves it to the end, so no component is listed
    // twice.
    RemoveTarget(target);
    targets_.push_back({&target, takesPointer});
}

void UiSystem::RemoveTarget(const Component& target) {
    std::erase_if(targets_, [&](const Target& t) { return t.component == &target; });
}

Button* UiSystem::HitTest(Vec2 screenPoint) const {
    const Component* top = nullptr;
    const Canvas* topCanvas = nullptr;
    for (const Target& target : targets_) {
        if (!target.takesPointer(*target.component)) continue;
        const GameObject& object = target.component->gameObject();
        const std::optional<UiPlacement> place = PlaceOnScreen(object);
        if (!place || !place->rect.Contains(screenPoint)) continue;
        const bool above =
            !top || (place->canvas != topCanvas ? place->canvas->IsAbove(*topCanvas)
                                                : DrawnAfter(object.transform(), top->transform()));
        if (above) {
            top = target.component;
            topCanvas = place->canvas;
        }
    }
    if (!top) return nullptr;
    Button* button = FirstEnabledButton(top->gameObject());
    return button && button->clickable() ? button : nullptr;
}

Button* UiSystem::FindClickable(std::string_view name) const {
    for (const Target& target : targets_) {
        auto* button = dynamic_cast<Button*>(target.component);
        if (button && button->clickable() && button->gameObject().name == name) return button;
    }
    return nullptr;
}

bool UiSystem::Click(std::string_view name) {
    Button* button = FindClickable(name);
    return button && Click(*button);
}

bool UiSystem::Click(Button& button) {
    if (!button.clickable()) return false;
    // A handler may rebind onClick while it runs; call a copy.
    const auto handler = button.onClick;
    if (handler) engine_.Guard(&button, "onClick", handler);
    return true;
}

void UiSystem::Input() {
    const InputSystem* input = engine_.TrySystem<InputSystem>();
    if (!input) return;
    for (const FingerEvent& event : input->frameEvents()) {
        Ref<Button>& pressed = pressed_[std::size_t(event.index)];
        if (event.kind == FingerEvent::Kind::Down) {
            pressed = HitTest(event.screenPosition);
        } else if (event.kind == FingerEvent::Kind::Up) {
            Button* target = pressed.get();
            // Cleared before the handler runs, so each press gives at most one click.
            pressed = nullptr;
            if (target && HitTest(event.screenPosition) == target) Click(*target);
        }
    }
}

} // namespace platform
