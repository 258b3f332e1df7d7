/*
 * Plays one tween described by the component's fields and can replay it from the same start.
 * Restart kills the running tween, then either records the animated property (first play) or puts
 * the recorded value back, and only then lets Begin create the new tween. RecordStart,
 * RewindToStart and Begin each switch over kind, so a new kind needs a case in all three.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/tween/UiTweens.h"

#include <stdexcept>

namespace platform::tween {

// Throws MissingReference rather than returning null, so callers can use the result directly.
template <class T> T& TweenAnimation::Require() const {
    T* component = GetComponent<T>();
    if (!component)
        throw MissingReference("this kind of animation needs a component " + TypeName(typeid(T)) +
                               " on the object");
    return *component;
}

void TweenAnimation::Start() {
    if (playOnStart) Restart();
}

void TweenAnimation::OnDestroy() {
    // Killed without completing, so the property stays where it is and OnComplete does not run.
    play_.tween.Kill();
}

void TweenAnimation::Restart() {
    // The old tween has to stop and the property has to be rewound before the new one starts,
    // because a tween takes its start value from the property. A move from 0 to 5 would otherwise
    // replay as 5 to 5.
    play_.tween.Kill();
    if (play_.recorded)
        RewindToStart();
    else
        RecordStart();
    play_.tween = Begin().SetDelay(delay).SetEase(ease).SetLoops(loops, loopType).SetUpdate(unscaled);
}

void TweenAnimation::RecordStart() {
    Transform& t = transform();
    switch (kind) {
    case Kind::Move:
        play_.vector = t.position();
        break;
    case Kind::LocalMove:
        play_.vector = t.localPosition();
        break;
    case Kind::Rotate:
        play_.rotation = t.rotation();
        break;
    case Kind::LocalRotate:
        play_.rotation = t.localRotation();
        break;
    case Kind::Scale:
        play_.vector = t.localScale();
        break;
    case Kind::Fade:
    case Kind::Color:
        play_.color = Require<Image>().color;
        break;
    case Kind::Fill:
        play_.vector.x = Require<Image>().fillAmount();
        break;
    case Kind::AnchorMove:
        play_.vector = Vec3(Require<RectTransform>().anchoredPosition, 0);
        break;
    }
    // Set last: if Require throws above, the next Restart records again instead of rewinding to a
    // value that was never taken.
    play_.recorded = true;
}

void TweenAnimation::RewindToStart() {
    Transform& t = transform();
    switch (kind) {
    case Kind::Move:
        t.SetPosition(play_.vector);
        break;
    case Kind::LocalMove:
        t.SetLocalPosition(play_.vector);
        break;
    case Kind::Rotate:
        t.SetRotation(play_.rotation);
        break;
    case Kind::LocalRotate:
        t.SetLocalRotation(play_.rotation);
        break;
    case Kind::Scale:
        t.SetLocalScale(play_.vector);
        break;
    case Kind::Fade:
        // Only the alpha goes back, so a tint changed since the first play survives; Color below
        // restores all four channels.
        Require<Image>().color.a = play_.color.a;
        break;
    case Kind::Color:
        Require<Image>().color = play_.color;
        break;
    case Kind::Fill:
        Require<Image>().SetFillAmount(play_.vector.x);
        break;
    case Kind::AnchorMove:
        Require<RectTransform>().anchoredPosition = Vec2(play_.vector);
        break;
    }
}

Tween TweenAnimation::Begin() {
    Transform& t = transform();
    switch (kind) {
    case Kind::Move:
        return Move(t, endValue, duration);
    case Kind::LocalMove:
        return LocalMove(t, endValue, duration);
    case Kind::Rotate:
        return Rotate(t, endValue, duration);
    case Kind::LocalRotate:
        return LocalRotate(t, endValue, duration);
    case Kind::Scale:
        return Scale(t, endValue, duration);
    case Kind::Fade:
        return Fade(Require<Image>(), endValue.x, duration);
    case Kind::Fill:
        return Fill(Require<Image>(), endValue.x, duration);
    case Kind::Color:
        return ColorTo(Require<Image>(), endColor, duration);
    case Kind::AnchorMove:
        return AnchorMove(Require<RectTransform>(), Vec2(endValue), duration);
    }
    // Reached only when kind holds a value outside the enumeration, since each case above returns.
    throw std::logic_error("TweenAnimation: unknown kind");
}

} // namespace platform::tween
