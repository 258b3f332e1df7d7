#pragma once
// A canvas with helpers to lay out elements on it.
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace ui_test {

using namespace platform;

class UiWorld {
public:
    UiWorld() {
        world.Build([&] { canvas = &world.Create("Canvas").AddComponent<Canvas>(); });
    }

    // A centred element of `size` at `offset` from the centre of `parent` (default: the canvas).
    GameObject& Element(const std::string& name, Vec2 offset, Vec2 size, Transform* parent = nullptr) {
        GameObject* o = nullptr;
        world.Build([&] {
            o = &world.Create(name, parent ? parent : &canvas->transform());
            auto& r = o->AddComponent<RectTransform>();
            r.anchoredPosition = offset;
            r.sizeDelta = size;
        });
        return *o;
    }
    // A button that notes its clicks in `clicks`.
    Button& AddButton(GameObject& o) {
        Button* b = nullptr;
        world.Build([&] {
            b = &o.AddComponent<Button>();
            b->onClick = [this, name = o.name] { clicks.push_back(name); };
        });
        return *b;
    }
    Button& ButtonAt(const std::string& name, Vec2 offset, Vec2 size, Transform* parent = nullptr) {
        return AddButton(Element(name, offset, size, parent));
    }
    std::string HitName(Vec2 point) {
        Button* b = UiSystem::Get().HitTest(point);
        return b ? b->gameObject().name : "";
    }

    testing_support::TestWorld world;
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

inline const Vec2 kCentre{540, 960};

} // namespace ui_test
