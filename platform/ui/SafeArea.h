#pragma once
// Keeps a UI element inside the screen's safe area: its rectangle is its parent's less the game screen's
// safe insets (the notch, the camera hole, the home indicator), whatever its RectTransform says. Put it on
// a child of a full-screen element and the HUD's edge-anchored controls under it; backdrops stay outside
// it so they still cover the whole screen.
#include "platform/core/Component.h"

namespace platform {

class SafeArea final : public Behaviour<SafeArea> {};

} // namespace platform
