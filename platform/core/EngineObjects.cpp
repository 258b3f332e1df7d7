// The object lifecycle: creation, build batches, activation, copies, destruction.
#include "platform/core/Engine.h"

#include <algorithm>

namespace platform {

// ---- objects ----

GameObject& Engine::NewObject(Scene& scene, std::string name, Transform* parent, bool isTemplate) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene, isTemplate));
    // Taken before the pointer moves into the scene's list; the object itself stays put, so the
    // reference holds.
    GameObject& ref = *object;
    (isTemplate ? scene.templates_ : scene.objects_).push_back(std::move(object));
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    // A child of a template is itself a template: it goes into the template list and is neither
    // activated nor batched.
    if (parent && parent->gameObject().isTemplate()) {
        return NewObject(parent->gameObject().scene(), std::move(name), parent, true);
    }
    Scene& scene = parent ? parent->gameObject().scene() : *active_;
    GameObject& object = NewObject(scene, std::move(name), parent, false);
    // Inside a build batch, waking waits for FinishBatch, so that hooks first run on the finished
    // hierarchy.
    if (buildDepth_ > 0)
        batchObjects_.push_back(&object);
    else
        RefreshActive(object);
    return object;
}

GameObject& Engine::CreateTemplate(std::string name) {
    return NewObject(*active_, std::move(name), nullptr, true);
}

// A template's component is left unregistered, so RefreshActive passes it over. Otherwise the
// component wakes at once on an active object, with FinishBatch during a batch, or when
// RefreshActive next turns its object on.
void Engine::OnComponentAdded(Component& c) {
    GameObject& o = c.gameObject();
    if (o.isTemplate()) return;
    c.registered_ = true;
    c.serial_ = ++componentSerial_;
    if (buildDepth_ > 0) {
        batchComponents_.push_back(&c);
        return;
    }
    if (o.activeInHierarchy()) Activate(c);
}

// Wakes a component: Awake once in its life, even when it is disabled, then OnEnable, the queue
// for Start and the frame hooks if it is enabled.
void Engine::Activate(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Guard(&c, "Awake", [&] { c.Awake(); });
    }
    // Checked after Awake, which may have disabled the component or switched its object off.
    if (c.enabled_ && c.gameObject().activeInHierarchy()) {
        Guard(&c, "OnEnable", [&] { c.OnEnable(); });
        QueueStart(c);
        hooks_.Join(c);
    }
}

// Sequences stop even for a disabled component, but OnDisable goes only to one that is awake and
// enabled.
void Engine::Deactivate(Component& c) {
    hooks_.MarkStale();
    StopSequences(c);
    if (c.awoken_ && c.enabled_) Guard(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::QueueStart(Component& c) {
    // Start runs once, so a component that is switched off and on again before its Start must not
    // enter the queue twice.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
}

void Engine::OnEnabledChanged(Component& c) {
    // On an inactive object nothing runs here: Activate reads enabled_ when the object comes on.
    if (!c.registered_ || buildDepth_ > 0 || !c.gameObject().activeInHierarchy() || !c.awoken_) return;
    if (c.enabled_) {
        Guard(&c, "OnEnable", [&] { c.OnEnable(); });
        QueueStart(c);
        hooks_.Join(c);
    } else {
        // Unlike Deactivate, disabling a component does not stop its sequences.
        hooks_.MarkStale();
        Guard(&c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Engine::OnActiveChanged(GameObject& object) {
    if (object.isTemplate() || buildDepth_ > 0) return;
    RefreshActive(object);
}

// An object belongs to the scene of its root, so it lives and dies with the hierarchy it is put in: one
// left in a scene under a survivor would be freed with that scene while the survivor still holds it.
void Engine::OnParentChanged(GameObject& object) {
    const GameObject& root = object.transform().root().gameObject();
    if (!object.isTemplate() && !root.isTemplate() && &object.scene() != &root.scene())
        MoveToScene(object, root.scene());
    OnActiveChanged(object);
}

// Hands a whole subtree to another scene. Just the owning pointers change lists, so addresses,
// parent links and the active state stay as they are and no hook runs.
void Engine::MoveToScene(GameObject& top, Scene& to) {
    std::vector<GameObject*> subtree;
    auto collect = [&](auto& self, GameObject& o) -> void {
        subtree.push_back(&o);
        for (Transform* c : o.transform().children())
            self(self, c->gameObject());
    };
    collect(collect, top);
    for (GameObject* o : subtree) {
        Scene& from = o->scene();
        if (&from == &to) continue;
        auto it =
            std::find_if(from.objects_.begin(), from.objects_.end(), [&](auto& p) { return p.get() == o; });
        // An object that is not in its scene's live list, such as a template, stays where it is.
        if (it == from.objects_.end()) continue;
        o->persistent_ = &to == &persistent_;
        o->scene_ = &to;
        to.objects_.push_back(std::move(*it));
        from.objects_.erase(it);
    }
}

// Brings an object's effective state in line with its own flag and its parent's, then goes down
// the tree. When the result is unchanged it stops at once, since the children depend on nothing
// else above them.
void Engine::RefreshActive(GameObject& object) {
    if (object.dead_) return;
    const GameObject* parent = object.parentObject();
    const bool now = object.activeSelf() && (!parent || parent->activeInHierarchy());
    if (now == object.activeInHierarchy_) return;
    // Set before the hooks so that they see the new state. A hook that flips it back starts a
    // nested walk, and the check in the loop then ends this one.
    object.activeInHierarchy_ = now;
    // Hooks may add components or children; walk by index and re-check the state as we go.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (object.activeInHierarchy_ != now) return;
        Component& c = *object.components_[i];
        if (!c.registered_) continue;
        now ? Activate(c) : Deactivate(c);
    }
    // A child whose hooks take it out of this parent (a camera target leaving its ball) moves the next
    // one into its place, which must not be passed over.
    const std::vector<Transform*>& children = object.transform().children();
    for (std::size_t i = 0; i < children.size();) {
        Transform* child = children[i];
        RefreshActive(child->gameObject());
        if (i < children.size() && children[i] == child) ++i;
    }
}

Engine::BuildBatch::~BuildBatch() {
    // Batches nest: the one that brings the depth back to 0 wakes the objects. With a null engine_
    // there is nothing to finish.
    if (engine_ && --engine_->buildDepth_ == 0) engine_->FinishBatch();
}

void Engine::FinishBatch() {
    // Taken into locals because the hooks run below may open another batch, which fills the member
    // lists again and finishes by itself.
    auto objects = std::move(batchObjects_);
    auto components = std::move(batchComponents_);
    batchObjects_.clear();
    batchComponents_.clear();
    // Objects first: each one activates with all the components it holds now.
    for (GameObject* o : objects) {
        const GameObject* parent = o->parentObject();
        // An object under an inactive parent is left for the refresh that turns the parent on.
        if (!parent || parent->activeInHierarchy()) RefreshActive(*o);
    }
    // Components added in the batch to objects that were already live.
    for (Component* c : components)
        if (!c->awoken_ && c->gameObject().activeInHierarchy()) Activate(*c);
}

// Clones the hierarchy while noting each pair of original and copy, points references within it at
// the copies, then places the root. All this happens inside a batch, so the copies do not wake
// before their references and position are set.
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
            to.transform().Touch();
            mapping.emplace_back(&from, &to);
            mapping.emplace_back(&from.transform(), &to.transform());
            for (auto& c : from.components_) {
                // The new object already has its own transform, filled in above, so the original's
                // is not cloned.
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
        // Sorted by original, so each copied reference is found by binary search. A reference to
        // something outside the hierarchy has no pair and keeps its target.
        std::sort(mapping.begin(), mapping.end());
        for (RefBase* ref : recorder.copies()) {
            auto it = std::lower_bound(mapping.begin(), mapping.end(),
                                       std::pair<const Object*, Object*>(ref->object(), nullptr));
            if (it != mapping.end() && it->first == ref->object()) ref->Rebind(it->second);
        }
        // With neither a position nor a parent, the root takes over where the original stands in
        // the world: an original at local x 1, under an unrotated and unscaled parent at x 5,
        // gives a copy at x 6. Under a new parent the copied local values stand.
        if (position)
            root->transform().SetPosition(*position);
        else if (!parent)
            root->transform().localPosition_ = original.transform().position();
        if (rotation)
            root->transform().SetRotation(*rotation);
        else if (!parent)
            root->transform().localRotation_ = original.transform().rotation();
        root->transform().Touch();
        batchObjects_.push_back(root); // its children wake with it
    }
    return *root;
}

// This only queues: the object lives on until RemoveDestroyed, at the end of a frame or on a scene
// unload. The flag keeps it from being queued twice.
void Engine::Destroy(GameObject& object) {
    if (object.pendingDestroy_ || object.dead_) return;
    object.pendingDestroy_ = true;
    destroyQueue_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    // A transform goes only with its object. Another component may be queued twice, as
    // RemoveDestroyed skips it once it is destroyed.
    if (component.destroyed_ || &component == &component.gameObject().transform()) return;
    destroyComponentQueue_.push_back(&component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // The move starts at the root because a hierarchy belongs to one scene as a whole.
    GameObject& root = object.transform().root().gameObject();
    if (root.persistent_ || root.isTemplate()) return;
    MoveToScene(root, persistent_);
}

GameObject* Engine::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachLiveObject([&](GameObject& o) {
        // The visit goes on after a match, so the test of found keeps the first one. Inactive
        // objects are not found.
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

// The order matters: OnDisable runs through RefreshActive while the hierarchy is whole, then
// OnDestroy from parent to child, and only then is the object unlinked and marked dead.
void Engine::DestroyNow(GameObject& object) {
    if (object.dead_) return;
    // Cleared even when a parent already hides it: leaving that parent below must not wake it again.
    object.activeSelf_ = false;
    RefreshActive(object);
    auto destroyHooks = [&](auto& self, GameObject& o) -> void {
        for (auto& c : o.components_)
            if (c->awoken_ && !c->destroyed_) Guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
        for (Transform* child : o.transform().children())
            self(self, child->gameObject());
    };
    destroyHooks(destroyHooks, object);
    // Unlinked so that a surviving parent does not keep a pointer to a child about to be freed.
    if (object.transform().parent()) object.transform().SetParent(nullptr, true);
    MarkDead(object);
}

void Engine::RemoveDestroyed() {
    // Walked by index, with the size read each time: an OnDestroy hook may queue further
    // components, and this loop then reaches them too.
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

    // Delayed calls, sequences and hook lists let go of their owners before they are freed.
    scheduler_.RemoveDead();
    hooks_.Compact();
    // Must come before the erasures below, since the test reads each component.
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
        // Roots only, as DestroyNow takes their children along.
        if (!o.dead_ && !o.transform().parent()) DestroyNow(o);
    }
    needsCompaction_ = true;
    RemoveDestroyed();
    // Templates go last: the OnDestroy hooks run above may still copy them.
    scene.templates_.clear();
}

} // namespace platform
