#pragma once
// The entrance animation of a UI element, configured in the scene: slide along x and/or y, scale or pop,
// fade the image in and out, and tween the colour of the image or text. It runs whenever the element is
// enabled (StartOnEnable), again every RepeatingTime seconds (Repeating), or when other code starts
// DoAnimate on a component of its choice. Each run puts the element in its start pose, waits `delay`
// seconds of scaled time, then starts all its tweens together, on unscaled time when IgnoreTimescale is
// set. A new run never kills the tweens of an earlier one.
#include "platform/core/Engine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

class UIAnimator : public platform::Behaviour<UIAnimator> {
public:
    using Ease = platform::tween::Ease;

    bool MoveInX = false;
    float StartX = 0;
    float EndX = 0;
    Ease XEasy = Ease::Linear;
    bool MoveInY = false;
    float StartY = 0;
    float EndY = 0;
    Ease YEasy = Ease::Linear; // also the ease of a slide along both axes

    bool ScaleXY = false;
    bool PopingEffect = false; // with ScaleXY: out to EndScale and back to StartScale in ScaleTime
    float StartScale = 0;
    float EndScale = 1;
    Ease ScaleEase = Ease::InOutBounce;
    float ScaleTime = 0.5f;

    bool DoFade = false; // image alpha StartAlpha -> 1 in time/2, then -> 0 in time/2
    float StartAlpha = 0;
    Ease AlphaEase = Ease::Linear;

    bool isImage = true; // the fade and the image colour step use the element's image
    bool isText = false; // the text colour step uses the element's text

    bool DoColorTween = false;
    platform::Color StartColor{1, 1, 1, 0};
    platform::Color EndColor{1, 1, 1, 1};
    float DoColorTime = 1;
    Ease ColorEase = Ease::Linear;

    float time = 1;  // seconds of the slides
    float delay = 0; // scaled seconds between the start pose and the tweens
    bool IgnoreTimescale = true;
    bool StartOnEnable = true;
    bool Repeating = false;
    float RepeatingTime = 5;

    // When set, DisableObject is switched off once every tween of a run has finished.
    bool DisableOnComplete = false;
    platform::Ref<platform::GameObject> DisableObject;

    void OnEnable() override;
    void OnDisable() override;

    // One run of the animation, for the caller to start on a component of its choice. The element's
    // settings are read when the run reaches each step, so a caller may change them just before.
    platform::Sequence DoAnimate();
    // A stand-alone x slide: StartX -> EndX when `status`, else EndX -> StartX; the library's default ease.
    void MoveXInOut(bool status);
    // The second half of a pop: back to StartScale in ScaleTime / 2.
    void popingEffect();
    // Switches DisableObject off when DisableOnComplete is set.
    void DisableObjectOnComplete();

private:
    static platform::Sequence Run(platform::Ref<UIAnimator> self);
    void RepeatMethod();
    // The second half of a fade: alpha to 0 in time / 2, on scaled time.
    void OnCompleteFade();
    platform::tween::Tween PopBack();
    platform::tween::Tween FadeOut();
    void CacheElement();
    void ApplyStartPose();
    void StartTweens();

    platform::Ref<platform::RectTransform> _thisRect;
    platform::Ref<platform::Image> _image;
    platform::Ref<platform::Text> _text;
};

} // namespace game
