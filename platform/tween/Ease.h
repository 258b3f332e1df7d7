#pragma once
// Easing curves: each maps the linear progress t in [0, 1] of a tween to the eased progress, with
// 0 -> 0 and 1 -> 1 exactly. Back and elastic overshoot (leave [0, 1] in between); the others do not.
//
// The flash curves are a normalised exponential with rate k = 6:
//   in-flash(t)     = (e^(k t) - 1) / (e^k - 1)                 slow, then fast
//   out-flash(t)    = 1 - in-flash(1 - t)                         fast, then slow
//   in-out-flash(t) = in-flash(2t) / 2 for t < 1/2, else 1 - in-flash(2 - 2t) / 2
// Unlike the expo family they reach 0 and 1 without a jump at either end.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::tween {

// clang-format off
enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    InFlash, OutFlash, InOutFlash,
};
// clang-format on

inline constexpr std::size_t kEaseCount = std::size_t(Ease::InOutFlash) + 1;

// Eased progress of `t`; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

// "OutQuad" and so on, the enumerator's own name.
std::string_view EaseName(Ease ease);

} // namespace platform::tween
