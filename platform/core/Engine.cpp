#include "platform/core/Engine.h"

#include <algorithm>

namespace platform {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(std::uint64_t seed)
    : active_(std::make_unique<Scene>("Untitled")), random_(seed),
      device_(std::make_unique<HeadlessDevice>()), previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    UnloadScene(*active_);
    UnloadScene(persistent_);
    for (auto& e : sequences_)
        if (!e.dead) e.root.destroy();
    sequences_.clear();
    invokes_.clear();
    systems_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
Engine* Engine::TryCurrent() {
    return g_current;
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

// ---- objects ----

GameObject& Engine::NewObject(Scene& scene, std::string name, Transform* parent, bool isTemplate) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene, isTemplate));
    GameObject& ref = *object;
    (isTemplate ? scene.templates_ : scene.objects_).push_back(std::move(object));
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    if (parent && parent->gameObject().isTemplate()) {
        return NewObject(parent->gameObject().scene(), std::move(name), parent, true);
    }
    Scene& scene = parent ? parent->gameObject().scene() : *active_;
    GameObject& object = NewObject(scene, std::move(name), parent, false);
    if (buildDepth_ > 0)
        batchObjects_.push_back(&object);
    else
        RefreshActive(object);
    return object;
}

GameObject& Engine::CreateTemplate(std::string name) {
    return NewObject(*active_, std::move(name), nullptr, true);
}

void Engine::OnComponentAdded(Component& c) {
    GameObject& o = c.gameObject();
    if (o.isTemplate()) return;
    c.registered_ = true;
    components_.push_back(&c);
    if (buildDepth_ > 0) {
        batchComponents_.push_back(&c);
        return;
    }
    if (o.activeInHierarchy()) Activate(c);
}

void Engine::Activate(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Guard(&c, "Awake", [&] { c.Awake(); });
    }
    if (c.enabled_ && c.gameObject().activeInHierarchy()) {
        Guard(&c, "OnEnable", [&] { c.OnEnable(); });
        QueueStart(c);
    }
}

void Engine::Deactivate(Component& c) {
    StopSequences(c);
    if (c.awoken_ && c.enabled_) Guard(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
}

void Engine::OnEnabledChanged(Component& c) {
    if (!c.registered_ || buildDepth_ > 0 || !c.gameObject().activeInHierarchy() || !c.awoken_) return;
    if (c.enabled_) {
        Guard(&c, "OnEnable", [&] { c.OnEnable(); });
        QueueStart(c);
    } else {
        Guard(&c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Engine::OnActiveChanged(GameObject& object) {
    if (object.isTemplate() || buildDepth_ > 0) return;
    RefreshActive(object);
}

void Engine::RefreshActive(GameObject& object) {
    if (object.dead_) return;
    const GameObject* parent = object.parentObject();
    const bool now = object.activeSelf() && (!parent || parent->activeInHierarchy());
    if (now == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = now;
    // Hooks may add components or children; walk by index and re-check the state as we go.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (object.activeInHierarchy_ != now) return;
        Component& c = *object.components_[i];
        if (!c.registered_) continue;
        now ? Activate(c) : Deactivate(c);
    }
    for (std::size_t i = 0; i < object.transform().children().size(); ++i)
        RefreshActive(object.transform().children()[i]->gameObject());
}

Engine::BuildBatch::~BuildBatch() {
    if (engine_ && --engine_->buildDepth_ == 0) engine_->FinishBatch();
}

void Engine::FinishBatch() {
    auto objects = std::move(batchObjects_);
    auto components = std::move(batchComponents_);
    batchObjects_.clear();
    batchComponents_.clear();
    // Objects first: each one activates with all the components it holds now.
    for (GameObject* o : objects) {
        const GameObject* parent = o->parentObject();
        if (!parent || parent->activeInHierarchy()) RefreshActive(*o);
    }
    // Components added in the batch to objects that were already live.
    for (Component* c : components)
        if (!c->awoken_ && c->gameObject().activeInHierarchy()) Activate(*c);
}

GameObject& Engine::Instantiate(const GameObject& original, std::optional<Vec3> position,
                                std::optional<Quat> rotation, Transform* parent) {
    std::vector<std::pair<const Object*, Object*>> mapping;
    GameObject* root = nullptr;
    {
        auto batch = Build();
        RefBase::CopyRecorder recorder;
        auto copy = [&](auto& self, const GameObject& from, Transform* newParent) -> GameObject& {
            GameObject& to = NewObject(newParent ? newParent->gameObject().scene() : *active_, from.name,
                                       newParent, false);
            to.tag = from.tag;
            to.activeSelf_ = from.activeSelf_;
            to.transform().localPosition_ = from.transform().localPosition_;
            to.transform().localRotation_ = from.transform().localRotation_;
            to.transform().localScale_ = from.transform().localScale_;
            mapping.emplace_back(&from, &to);
            mapping.emplace_back(&from.transform(), &to.transform());
            for (auto& c : from.components_) {
                if (c.get() == from.transform_ || c->destroyed_) continue;
                auto clone = c->Clone();
                mapping.emplace_back(c.get(), clone.get());
                to.Attach(std::move(clone));
            }
            for (Transform* child : from.transform().children())
                self(self, child->gameObject(), &to.transform());
            return to;
        };
        root = &copy(copy, original, parent);
        if (original.isTemplate() || !parent) root->name = original.name + "(Clone)";
        std::sort(mapping.begin(), mapping.end());
        for (RefBase* ref : recorder.copies()) {
            auto it = std::lower_bound(mapping.begin(), mapping.end(),
                                       std::pair<const Object*, Object*>(ref->object(), nullptr));
            if (it != mapping.end() && it->first == ref->object()) ref->Rebind(it->second);
        }
        if (position)
            root->transform().SetPosition(*position);
        else if (!parent)
            root->transform().localPosition_ = original.transform().position();
        if (rotation)
            root->transform().SetRotation(*rotation);
        else if (!parent)
            root->transform().localRotation_ = original.transform().rotation();
        batchObjects_.push_back(root); // its children wake with it
    }
    return *root;
}

void Engine::Destroy(GameObject& object) {
    if (object.pendingDestroy_ || object.dead_) return;
    object.pendingDestroy_ = true;
    destroyQueue_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyed_ || &component == &component.gameObject().transform()) return;
    destroyComponentQueue_.push_back(&component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    if (root.persistent_ || root.isTemplate()) return;
    std::vector<GameObject*> subtree;
    auto collect = [&](auto& self, GameObject& o) -> void {
        subtree.push_back(&o);
        for (Transform* c : o.transform().children())
            self(self, c->gameObject());
    };
    collect(collect, root);
    Scene& from = root.scene();
    for (GameObject* o : subtree) {
        auto it =
            std::find_if(from.objects_.begin(), from.objects_.end(), [&](auto& p) { return p.get() == o; });
        if (it == from.objects_.end()) continue;
        o->persistent_ = true;
        o->scene_ = &persistent_;
        persistent_.objects_.push_back(std::move(*it));
        from.objects_.erase(it);
    }
}

GameObject* Engine::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachLiveObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy() && o.name == name) found = &o;
    });
    return found;
}

// ---- destruction ----

void Engine::MarkDead(GameObject& object) {
    for (Transform* child : object.transform().children())
        MarkDead(child->gameObject());
    object.dead_ = true;
    for (auto& c : object.components_)
        c->destroyed_ = true;
    needsCompaction_ = true;
}

void Engine::DestroyNow(GameObject& object) {
    if (object.dead_) return;
    if (object.activeInHierarchy()) {
        object.activeSelf_ = false;
        RefreshActive(object);
    }
    auto destroyHooks = [&](auto& self, GameObject& o) -> void {
        for (auto& c : o.components_)
            if (c->awoken_ && !c->destroyed_) Guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
        for (Transform* child : o.transform().children())
            self(self, child->gameObject());
    };
    destroyHooks(destroyHooks, object);
    if (object.transform().parent()) object.transform().SetParent(nullptr, true);
    MarkDead(object);
}

void Engine::RemoveDestroyed() {
    for (std::size_t i = 0; i < destroyComponentQueue_.size(); ++i) {
        Component& c = *destroyComponentQueue_[i];
        if (c.destroyed_) continue;
        if (c.gameObject().activeInHierarchy()) Deactivate(c);
        if (c.awoken_) Guard(&c, "OnDestroy", [&] { c.OnDestroy(); });
        c.destroyed_ = true;
        needsCompaction_ = true;
    }
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
        DestroyNow(*destroyQueue_[i]);
    destroyQueue_.clear();

    bool removeComponents = !destroyComponentQueue_.empty();
    destroyComponentQueue_.clear();
    if (!needsCompaction_ && !removeComponents) return;
    needsCompaction_ = false;

    // Delayed calls and sequences die with their owners.
    std::erase_if(invokes_, [](const InvokeEntry& e) {
        return e.cancelled || !e.token->target || e.owner->destroyed_;
    });
    for (auto& e : sequences_)
        if (!e.dead && e.owner->destroyed_) {
            e.root.destroy();
            e.dead = true;
        }
    std::erase_if(sequences_, [](const SequenceEntry& e) { return e.dead; });
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    for (Scene* s : std::initializer_list<Scene*>{active_.get(), &persistent_}) {
        for (auto& o : s->objects_)
            if (!o->dead_) std::erase_if(o->components_, [](auto& c) { return c->destroyed_; });
        std::erase_if(s->objects_, [](auto& o) { return o->dead_; });
    }
}

void Engine::UnloadScene(Scene& scene) {
    for (std::size_t i = 0; i < scene.objects_.size(); ++i) {
        GameObject& o = *scene.objects_[i];
        if (!o.dead_ && !o.transform().parent()) DestroyNow(o);
    }
    needsCompaction_ = true;
    RemoveDestroyed();
    scene.templates_.clear();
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
    if (pendingSceneFrames_-- > 0) return;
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
    std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
}

// ---- frame loop ----

template <class Hook> void Engine::RunHook(const char* name, Hook hook) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->destroyed_ || !c->started_ || !c->enabled_ || !c->gameObject().activeInHierarchy()) continue;
        Guard(c, name, [&] { hook(*c); });
    }
}

void Engine::RunStarts() {
    startsRunning_.swap(pendingStart_);
    for (Component* c : startsRunning_) {
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->enabled_ || !c->gameObject().activeInHierarchy()) continue; // queued again when enabled
        c->started_ = true;
        Guard(c, "Start", [&] { c->Start(); });
    }
    startsRunning_.clear();
}

void Engine::RunFixedSteps() {
    inFixedStep_ = true;
    while (fixedTime_ + fixedDeltaTime_ <= time_ + 1e-9) {
        fixedTime_ += fixedDeltaTime_;
        RunHook("FixedUpdate", [](Component& c) { c.FixedUpdate(); });
        ForEachSystem([&](EngineSystem& s) { s.FixedStep(fixedDeltaTime_); });
    }
    inFixedStep_ = false;
}

void Engine::RunInvokes() {
    // Due calls in due-time order, ties in scheduling order; a call scheduled now and due runs too.
    for (;;) {
        InvokeEntry* next = nullptr;
        for (auto& e : invokes_) {
            if (e.cancelled || e.due > time_ + 1e-9 || !e.token->target || e.owner->destroyed_) continue;
            if (!next || e.due < next->due || (e.due == next->due && e.order < next->order)) next = &e;
        }
        if (!next) break;
        Component* owner = next->owner;
        const std::string name = next->name;
        std::function<void()> action;
        if (next->period > 0) {
            next->due += next->period;
            next->order = invokeOrder_++;
            action = next->action; // the entry may move while the action runs
        } else {
            next->cancelled = true;
            action = std::move(next->action);
        }
        Guard(owner, name.c_str(), action);
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void Engine::Invoke(Component& owner, const std::string& name, double delay, double period,
                    std::function<void()> action) {
    invokes_.push_back({&owner, owner.lifeToken(), name, time_ + std::max(0.0, delay), period, invokeOrder_++,
                        std::move(action)});
}

void Engine::CancelInvoke(const Component& owner, const std::string* name) {
    for (auto& e : invokes_)
        if (e.owner == &owner && (!name || e.name == *name)) e.cancelled = true;
}

bool Engine::IsInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && e.owner == &owner && e.name == name;
    });
}

// ---- sequences ----

void Engine::StartSequence(Component& owner, Sequence sequence) {
    if (!sequence.valid()) return;
    if (owner.destroyed_ || !owner.gameObject().activeInHierarchy()) {
        Log::Error("StartSequence on \"" + owner.gameObject().name + "\": the object is inactive");
        return;
    }
    sequences_.push_back({&owner, owner.lifeToken(), sequence.Release()});
    AdvanceSequence(sequences_.back());
}

void Engine::StopSequences(const Component& owner) {
    for (auto& e : sequences_)
        if (!e.dead && e.owner == &owner) {
            e.dead = true;
            // A sequence that stops itself is destroyed once it has suspended.
            if (e.root != runningRoot_) e.root.destroy();
        }
}

std::size_t Engine::runningSequenceCount() const {
    return std::count_if(sequences_.begin(), sequences_.end(),
                         [](const SequenceEntry& e) { return !e.dead; });
}

namespace {
Sequence::Handle Innermost(Sequence::Handle h) {
    while (h.promise().wait.kind == SequenceWait::Kind::Child && h.promise().child &&
           !h.promise().child.done())
        h = h.promise().child;
    return h;
}
} // namespace

bool Engine::SequenceReady(Sequence::Handle h, bool endOfFrame) const {
    const SequenceWait& w = h.promise().wait;
    using K = SequenceWait::Kind;
    switch (w.kind) {
    case K::None:
        return !endOfFrame;
    case K::ScaledTime:
        return !endOfFrame && time_ + 1e-9 >= w.until;
    case K::RealTime:
        return !endOfFrame && unscaledTime_ + 1e-9 >= w.until;
    case K::NextFrame:
        return !endOfFrame && std::uint64_t(frameCount_) > w.mark;
    case K::EndOfFrame:
        return endOfFrame && endOfFramePass_ > w.mark;
    case K::Child:
        return false;
    }
    return false;
}

void Engine::AdvanceSequence(SequenceEntry& entry) {
    // The entry vector may grow while a sequence runs (it can start others), so keep the token, not `entry`.
    const Sequence::Handle root = entry.root;
    const std::size_t index = std::size_t(&entry - sequences_.data());
    Component* owner = entry.owner;
    Sequence::Handle h = Innermost(root);
    for (;;) {
        h.promise().wait = {};
        const Sequence::Handle outer = std::exchange(runningRoot_, root);
        h.resume();
        runningRoot_ = outer;
        if (sequences_[index].dead) { // stopped from inside
            root.destroy();
            return;
        }
        if (h.promise().error) {
            auto error = h.promise().error;
            Guard(owner, "sequence", [&] { std::rethrow_exception(error); });
            sequences_[index].dead = true;
            root.destroy();
            return;
        }
        if (h.done()) {
            if (h == root) {
                sequences_[index].dead = true;
                root.destroy();
                return;
            }
            h = h.promise().parent;
            continue;
        }
        if (h.promise().wait.kind == SequenceWait::Kind::Child) {
            h = h.promise().child;
            continue;
        }
        return;
    }
}

void Engine::RunSequences(bool endOfFrame) {
    if (endOfFrame) ++endOfFramePass_;
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (sequences_[i].dead || !sequences_[i].token->target) continue;
        if (SequenceReady(Innermost(sequences_[i].root), endOfFrame)) AdvanceSequence(sequences_[i]);
    }
    std::erase_if(sequences_, [](const SequenceEntry& e) { return e.dead; });
}

void WaitForSeconds::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = {SequenceWait::Kind::ScaledTime, Engine::Current().time() + seconds, 0};
}
void WaitForSecondsRealtime::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = {SequenceWait::Kind::RealTime, Engine::Current().unscaledTime() + seconds, 0};
}
void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = {SequenceWait::Kind::NextFrame, 0, std::uint64_t(Engine::Current().frameCount())};
}
void EndOfFrame::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = {SequenceWait::Kind::EndOfFrame, 0, Engine::Current().endOfFramePass()};
}

// ---- the frame ----

void Engine::Tick(double dt) {
    Engine* previous = g_current;
    g_current = this;
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    unscaledTime_ += dt;
    deltaTime_ = std::min(dt, kMaximumDeltaTime) * timeScale_;
    time_ += deltaTime_;

    CompleteSceneLoad();
    RunStarts();
    RunFixedSteps();
    ForEachSystem([](EngineSystem& s) { s.Input(); });
    dispatcher_.Drain([&](std::function<void()>& work) { Guard(nullptr, "notification", work); });
    RunHook("Update", [](Component& c) { c.Update(); });
    RunInvokes();
    RunSequences(false);
    ForEachSystem([](EngineSystem& s) { s.Animate(); });
    RunHook("LateUpdate", [](Component& c) { c.LateUpdate(); });
    RunSequences(true);
    RemoveDestroyed();
    g_current = previous;
}

} // namespace platform
