#pragma once
// The components of one type that are enabled and active in the hierarchy, in the order they became so.
// Components join in OnEnable and leave in OnDisable, so a reader (the renderer) visits only what is
// live and never walks the whole scene.
#include "platform/core/Engine.h"

#include <algorithm>
#include <vector>

namespace platform {

template <class T> class ActiveSet final : public EngineSystem {
public:
    explicit ActiveSet(Engine&) {}

    static void Join(T& item) { Engine::Current().System<ActiveSet>().items_.push_back(&item); }
    static void Leave(const T& item) {
        if (auto* set = Engine::Current().TrySystem<ActiveSet>()) std::erase(set->items_, &item);
    }
    // The live items of `engine`; empty when none has ever joined.
    static const std::vector<T*>& Of(const Engine& engine) {
        static const std::vector<T*> none;
        const auto* set = engine.TrySystem<ActiveSet>();
        return set ? set->items_ : none;
    }

private:
    std::vector<T*> items_;
};

} // namespace platform
