#pragma once
// A tween set up as scene data: what it animates on its own object, the end value, duration, delay, ease
// and loops. It plays once, in Start (when playOnStart is set); turning the object off and on again does
// not replay it, Restart() does. The start value is what the property holds when the animation first
// plays; Restart() puts the property back there and plays again.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace platform::tween {

class TweenAnimation final : public Behaviour<TweenAnimation> {
public:
    enum class Kind {
        Move,        // world position to endValue
        LocalMove,   // local position to endValue
        Rotate,      // world rotation to the Euler angles endValue
        LocalRotate, // local rotation to the Euler angles endValue
        Scale,       // local scale to endValue
        Fade,        // alpha of the object's Image to endValue.x
        Fill,        // fill amount of the object's Image to endValue.x
        Color,       // colour of the object's Image to endColor
        AnchorMove,  // anchored position of the object's RectTransform to (endValue.x, endValue.y)
    };

    Kind kind = Kind::LocalMove;
    Vec3 endValue{0, 0, 0};
    platform::Color endColor;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1; // -1 forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool playOnStart = true;

    void Start() override;
    void OnDestroy() override;

    // Kills the running tween, rewinds to the start value and plays again (the first call just plays).
    void Restart();
    // The tween of the latest play (inactive before the first).
    Tween tween() const { return play_.tween; }

private:
    // Runtime state; a copied component starts without any.
    struct Play {
        Play() = default;
        Play(const Play&) {}
        Play& operator=(const Play&) { return *this; }
        Tween tween;
        bool recorded = false;
        Vec3 vector{};
        Quat rotation = IdentityQuat();
        platform::Color color;
    };

    void RecordStart();
    void RewindToStart();
    Tween Begin();
    template <class T> T& Require() const;

    Play play_;
};

} // namespace platform::tween
