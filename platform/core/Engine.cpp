/*
 * Sets up and tears down the engine, swaps scenes, orders the systems and passes delayed calls and
 * sequences to the scheduler. A scene change has two stages: LoadScene only records a name and a
 * frame count, and CompleteSceneLoad counts down, then unloads the old scene and builds the new
 * one.
 */
#include "platform/core/Engine.h"

#include <algorithm>

namespace platform {

Engine::Engine(std::uint64_t seed)
    : active_(std::make_unique<Scene>("Untitled")), random_(seed),
      device_(std::make_unique<HeadlessDevice>()), previous_(current_) {
    // Engines nest: the one before is kept in previous_ and returns when this one goes, so they
    // must be destroyed in reverse order of creation.
    current_ = this;
}

Engine::~Engine() {
    // Scenes go while the systems and current_ still stand, so teardown code that looks up a
    // system still finds it.
    UnloadScene(*active_);
    UnloadScene(persistent_);
    systems_.clear();
    current_ = previous_;
}

Engine& Engine::Current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}
Engine* Engine::TryCurrent() {
    return current_;
}

void Engine::ReportError(const Object* source, const char* callback, const char* what) {
    std::string where;
    if (auto* c = dynamic_cast<const Component*>(source)) {
        where = TypeNameOf(*c) + "." + callback + " on \"" + c->gameObject().name + "\"";
    } else if (auto* o = dynamic_cast<const GameObject*>(source)) {
        where = std::string(callback) + " on \"" + o->name + "\"";
    } else {
        where = callback;
    }
    Log::Error(where + ": " + what);
}

// ---- scenes ----

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name, int framesLater) {
    if (!builders_.count(name)) throw std::invalid_argument("no scene is registered as \"" + name + "\"");
    pendingScene_ = name;
    pendingSceneFrames_ = framesLater;
}

void Engine::CompleteSceneLoad() {
    if (pendingSceneFrames_ < 0) return;
    // With framesLater 2 the count goes 2, 1, 0 and the third call loads; with 0 the first call
    // does.
    if (pendingSceneFrames_-- > 0) return;
    // The request is cleared before the builder runs, so a LoadScene made by the builder is kept
    // for a later call.
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    pendingSceneFrames_ = -1;
    UnloadScene(*active_);
    active_ = std::make_unique<Scene>(name);
    ++sceneLoadCount_;
    auto batch = Build();
    builders_.at(name)(*active_);
}

// ---- systems ----

void Engine::OrderSystems() {
    // A system made while the systems run (a physics message that starts the first tween) joins the
    // order once the pass is over; the pass's list must not change under it.
    if (systemsRunning_ > 0) {
        systemsOrderStale_ = true;
        return;
    }
    orderedSystems_.clear();
    for (auto& s : systems_)
        if (s) orderedSystems_.push_back(s.get());
    // Stable, so systems with equal order() stay in the order of their type ids.
    std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
}

// ---- delayed calls and sequences ----

void Engine::Invoke(Component& owner, const std::string& name, double delay, double period,
                    std::function<void()> action) {
    // Counted from the frame clock even inside a fixed step, where time() would give fixedTime_; a
    // negative delay becomes zero.
    scheduler_.Invoke(owner, name, time_ + std::max(0.0, delay), period, std::move(action));
}

void Engine::CancelInvoke(const Component& owner, const std::string* name) {
    scheduler_.CancelInvoke(owner, name);
}

bool Engine::IsInvoking(const Component& owner, const std::string& name) const {
    return scheduler_.IsInvoking(owner, name);
}

void Engine::StartSequence(Component& owner, Sequence sequence) {
    scheduler_.StartSequence(owner, std::move(sequence));
}

void Engine::StopSequences(const Component& owner) {
    scheduler_.StopSequences(owner);
}

std::size_t Engine::runningSequenceCount() const {
    return scheduler_.runningSequenceCount();
}

} // namespace platform
