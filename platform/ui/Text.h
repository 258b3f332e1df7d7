#pragma once
// A line of text on a UI element. Unlike images, texts let the pointer through unless raycastTarget is
// set, so a label laid over a button never swallows its clicks.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string>

namespace platform {

class Text final : public Behaviour<Text> {
public:
    std::string text;
    float fontSize = 14;
    Color color;
    bool raycastTarget = false;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
