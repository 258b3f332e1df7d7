#pragma once
// The components of one type that are enabled and active in the hierarchy, in the order they became so.
// Components join in OnEnable and leave in OnDisable and OnDestroy, so a reader (the renderer) visits only
// what is live and never walks the whole scene. Entries are Refs, and readers skip an empty one or one
// that is not active and enabled: a path that frees a component without its OnDisable leaves no dangling
// pointer behind.
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

#include <algorithm>
#include <vector>

namespace platform {

template <class T> class ActiveSet final : public EngineSystem {
public:
    explicit ActiveSet(Engine&) {}

    static void Join(T& item) { Engine::Current().System<ActiveSet>().items_.push_back(Ref<T>(item)); }
    // Also on destruction: a component disabled while a build batch was open never saw its OnDisable.
    static void Leave(const T& item) {
        Engine* engine = Engine::TryCurrent();
        if (auto* set = engine ? engine->TrySystem<ActiveSet>() : nullptr)
            std::erase_if(set->items_, [&](const Ref<T>& r) { return !r || r.get() == &item; });
    }
    // The live items of `engine`; empty when none has ever joined.
    static const std::vector<Ref<T>>& Of(const Engine& engine) {
        static const std::vector<Ref<T>> none;
        const auto* set = engine.TrySystem<ActiveSet>();
        return set ? set->items_ : none;
    }

private:
    std::vector<Ref<T>> items_;
};

} // namespace platform
