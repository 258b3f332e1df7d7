/*
 * Enabling the element caches its components and can start a run at once, on a repeating timer, or
 * both. A run applies the start pose, waits, and then launches the configured tweens side by side.
 * When DisableOnComplete is set, the tweens of one run share a counter through their completion
 * callbacks, and the last to finish switches DisableObject off.
 */
#include "game/frontend/UIAnimator.h"

#include "platform/tween/UiTweens.h"

#include <memory>

namespace game {

using platform::Ref;
using platform::Sequence;
namespace tween = platform::tween;

namespace {

constexpr const char* kRepeatName = "RepeatMethod";

// Counts the tweens of one run that have yet to finish, and switches the animator's DisableObject off
// when the last one does.
class RunCompletion {
public:
    explicit RunCompletion(Ref<UIAnimator> animator) : animator_(std::move(animator)) {}
    void Expect() { ++pending_; }
    void Finished() {
        // The animator may have been destroyed while its tweens ran, hence the check on the
        // reference.
        if (--pending_ == 0 && animator_) animator_->DisableObjectOnComplete();
    }
    bool idle() const { return pending_ == 0; }

private:
    Ref<UIAnimator> animator_;
    int pending_ = 0;
};

// The completion callback of a tween that ends its part of the run; none without DisableOnComplete.
std::function<void()> Finisher(const std::shared_ptr<RunCompletion>& run) {
    if (!run) return {};
    // The tween is counted when its callback is made, and the callback's shared pointer keeps the
    // counter alive after StartTweens has returned.
    run->Expect();
    return [run] { run->Finished(); };
}

} // namespace

void UIAnimator::OnEnable() {
    CacheElement();
    if (StartOnEnable) StartSequence(DoAnimate());
    // The first repeat comes after a full RepeatingTime; only StartOnEnable gives a run straight
    // away.
    if (Repeating) InvokeRepeating(kRepeatName, RepeatingTime, RepeatingTime, [this] { RepeatMethod(); });
}

void UIAnimator::OnDisable() {
    // This ends runs started on this component that are still in their delay; a run started on
    // another component is not among them.
    StopAllSequences();
    CancelInvoke();
}

void UIAnimator::CacheElement() {
    // The fade works on _image, so DoFade needs isImage set as well.
    if (isImage) _image = GetComponent<platform::Image>();
    if (isText) _text = GetComponent<platform::Text>();
    _thisRect = GetComponent<platform::RectTransform>();
}

Sequence UIAnimator::DoAnimate() {
    return Run(Ref<UIAnimator>(this));
}

// Holds the animator by reference, so a run started on another component stops if the element is
// destroyed during the wait.
Sequence UIAnimator::Run(Ref<UIAnimator> self) {
    self->ApplyStartPose();
    co_await platform::WaitForSeconds(self->delay);
    if (!self) co_return;
    self->StartTweens();
}

void UIAnimator::RepeatMethod() {
    StartSequence(DoAnimate());
}

void UIAnimator::ApplyStartPose() {
    if (MoveInX && !MoveInY) {
        _thisRect->anchoredPosition.x = StartX;
    } else if (MoveInY && !MoveInX) {
        _thisRect->anchoredPosition.y = StartY;
    } else if (MoveInX && MoveInY) {
        _thisRect->anchoredPosition = {StartX, StartY};
    }
    if (DoFade) _image->color.a = StartAlpha;
    // StartColor carries its own alpha, so on an image it replaces the StartAlpha that DoFade has
    // just set.
    if (DoColorTween) {
        if (isImage) _image->color = StartColor;
        if (isText) _text->color = StartColor;
    }
    if (ScaleXY) transform().SetLocalScale(platform::Vec3(StartScale));
}

void UIAnimator::StartTweens() {
    auto run = DisableOnComplete ? std::make_shared<RunCompletion>(Ref<UIAnimator>(this)) : nullptr;
    const bool unscaled = IgnoreTimescale;
    const Ref<UIAnimator> self(this);

    tween::Tween slide;
    if (MoveInX && !MoveInY) {
        slide = tween::AnchorMoveX(*_thisRect, EndX, time).SetEase(XEasy);
    } else if (MoveInY && !MoveInX) {
        slide = tween::AnchorMoveY(*_thisRect, EndY, time).SetEase(YEasy);
    } else if (MoveInX && MoveInY) {
        slide = tween::AnchorMove(*_thisRect, {EndX, EndY}, time).SetEase(YEasy);
    }
    // With neither axis chosen there is no slide, and Finisher must not be called, or the counter
    // would wait for a tween that never ends.
    if (slide.IsActive()) slide.SetUpdate(unscaled).OnComplete(Finisher(run));

    if (DoFade) {
        tween::Fade(*_image, 1, time / 2)
            .SetEase(AlphaEase)
            .SetUpdate(unscaled)
            .OnComplete([self, done = Finisher(run)] { self->FadeOut().OnComplete(done); });
    }
    if (DoColorTween) {
        if (isImage)
            tween::ColorTo(*_image, EndColor, DoColorTime)
                .SetEase(ColorEase)
                .SetUpdate(unscaled)
                .OnComplete(Finisher(run));
        if (isText)
            tween::ColorTo(*_text, EndColor, DoColorTime)
                .SetEase(ColorEase)
                .SetUpdate(unscaled)
                .OnComplete(Finisher(run));
    }
    if (ScaleXY && !PopingEffect) {
        tween::Scale(transform(), EndScale, ScaleTime)
            .SetEase(ScaleEase)
            .SetUpdate(unscaled)
            .OnComplete(Finisher(run));
    } else if (ScaleXY) {
        // A pop splits ScaleTime: 0.5 gives 0.25 seconds out to EndScale and 0.25 back to
        // StartScale.
        tween::Scale(transform(), EndScale, ScaleTime / 2)
            .SetEase(ScaleEase)
            .SetUpdate(unscaled)
            .OnComplete([self, done = Finisher(run)] { self->PopBack().OnComplete(done); });
    }
    // When no tween was configured, no callback will ever fire, so the object is switched off
    // here.
    if (run && run->idle()) DisableObjectOnComplete();
}

void UIAnimator::MoveXInOut(bool status) {
    // The element jumps to the starting end first, wherever it was: with StartX -500 and EndX 0,
    // true places it at -500 and slides it to 0.
    _thisRect->anchoredPosition.x = status ? StartX : EndX;
    tween::AnchorMoveX(*_thisRect, status ? EndX : StartX, time).SetUpdate(IgnoreTimescale);
}

void UIAnimator::popingEffect() {
    PopBack();
}

// The tween is returned so that StartTweens can attach the run's completion to it; popingEffect
// lets it go.
platform::tween::Tween UIAnimator::PopBack() {
    return tween::Scale(transform(), StartScale, ScaleTime / 2).SetUpdate(IgnoreTimescale);
}

void UIAnimator::OnCompleteFade() {
    FadeOut();
}

platform::tween::Tween UIAnimator::FadeOut() {
    return tween::Fade(*_image, 0, time / 2);
}

void UIAnimator::DisableObjectOnComplete() {
    // The flag is read again here, so clearing it during a run leaves DisableObject on.
    if (DisableOnComplete) DisableObject->SetActive(false);
}

} // namespace game
