#pragma once
// The engine: owns the scenes, the clocks, the engine systems and the frame loop.
//
// Frame order (Tick): pending scene load; Start; fixed steps (FixedUpdate, then each system's FixedStep:
// physics and its messages); input systems; main-thread notifications; Update; due delayed calls;
// sequences waiting on time or the next frame; animation systems (tweens); LateUpdate; durable writes
// asked for in the frame (store saves); rendering; sequences waiting on the end of the frame; removal of
// destroyed objects; durable writes asked for since.
//
// The frame loop lives in EngineFrame.cpp, the object lifecycle in EngineObjects.cpp, delayed calls and
// sequences in the Scheduler.
#include "platform/core/Device.h"
#include "platform/core/Dispatcher.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookLists.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Sequence.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class Engine;

// A part of the engine with work in the frame loop (physics, input, tweens...). Made on first use.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Among systems of one phase, lower runs first.
    virtual int order() const { return 0; }
    // Around each fixed step: before its FixedUpdate, and after every system's FixedStep.
    virtual void BeginFixedStep() {}
    virtual void FixedStep(double /*dt*/) {}
    virtual void EndFixedStep() {}
    virtual void Input() {}
    virtual void Animate() {}
    // After LateUpdate: drawing reads the frame's final state here.
    virtual void Render() {}
};

class Engine {
public:
    explicit Engine(std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // Runs one frame of `dt` seconds of real time. While something else has the focus (a full-screen
    // advert), the frame only draws: game time and the game's own unscaled clock stand still.
    void Tick(double dt);

    // The focus, as a phone gives it: taken by a full-screen advert while it shows and given back when it
    // closes. Fingers do not reach the game while it is away.
    bool hasFocus() const { return focusTakers_ == 0; }
    void TakeFocus() { ++focusTakers_; }
    void ReturnFocus() { focusTakers_ -= focusTakers_ > 0 ? 1 : 0; }

    // Clocks.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Every frame's real time, the focus away or not: what drivers key scripted input on.
    double realTime() const { return realTime_; }
    double deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(double dt) { fixedDeltaTime_ = dt; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    std::int64_t frameCount() const { return frameCount_; }
    std::uint64_t endOfFramePass() const { return scheduler_.endOfFramePass(); }
    static constexpr double kMaximumDeltaTime = 0.1;

    // Objects. Created in the active scene, as a child of `parent` when given.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A template object of the active scene (outside the live hierarchy); children via CreateObject with
    // a template parent.
    GameObject& CreateTemplate(std::string name);
    // Deep copy with components and children; references inside the copied hierarchy point to the copy.
    GameObject& Instantiate(const GameObject& original, std::optional<Vec3> position = std::nullopt,
                            std::optional<Quat> rotation = std::nullopt, Transform* parent = nullptr);
    // Takes effect at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachLiveObject([&](GameObject& o) {
            if (found || (!includeInactive && !o.activeInHierarchy())) return;
            found = o.GetComponent<T>();
        });
        return found;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachLiveObject([&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (auto* t : o.GetComponents<T>())
                out.push_back(t);
        });
        return out;
    }
    GameObject* Find(std::string_view name) const;

    // While a build batch is open, new objects and components wait; closing it wakes and enables every
    // active one, so builders and tests can set fields before Awake.
    class BuildBatch {
    public:
        explicit BuildBatch(Engine& e) : engine_(&e) { ++e.buildDepth_; }
        BuildBatch(BuildBatch&& o) noexcept : engine_(std::exchange(o.engine_, nullptr)) {}
        BuildBatch(const BuildBatch&) = delete;
        BuildBatch& operator=(const BuildBatch&) = delete;
        ~BuildBatch();

    private:
        Engine* engine_;
    };
    [[nodiscard]] BuildBatch Build() { return BuildBatch(*this); }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool IsSceneRegistered(const std::string& name) const { return builders_.count(name) > 0; }
    // The registered names, in order, joined by ", ".
    std::string SceneNames() const {
        std::string names;
        for (const auto& [name, _] : builders_)
            names += (names.empty() ? "" : ", ") + name;
        return names;
    }
    void LoadScene(const std::string& name, int framesLater = 0);
    Scene& activeScene() { return *active_; }
    const std::string& activeSceneName() const { return active_->name(); }
    Scene& persistentScene() { return persistent_; }
    int sceneLoadCount() const { return sceneLoadCount_; }

    // Systems, made on first use.
    template <class T> T& System() {
        const std::size_t id = SystemId<T>();
        if (id >= systems_.size()) systems_.resize(id + 1);
        if (!systems_[id]) {
            systems_[id] = std::make_unique<T>(*this);
            OrderSystems();
        }
        return static_cast<T&>(*systems_[id]);
    }
    template <class T> T* TrySystem() const {
        const std::size_t id = SystemId<T>();
        return id < systems_.size() ? static_cast<T*>(systems_[id].get()) : nullptr;
    }

    Dispatcher& dispatcher() { return dispatcher_; }
    RandomGenerator& random() { return random_; }
    Device& device() { return *device_; }
    void SetDevice(std::unique_ptr<Device> device) { device_ = std::move(device); }

    // Runs one callback; an exception is written to the log as one error line naming the object, the
    // component and the callback, and the frame goes on.
    template <class F> bool Guard(const Object* source, const char* callback, F&& f) noexcept {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            ReportError(source, callback, e.what());
        } catch (...) {
            ReportError(source, callback, "unknown exception");
        }
        return false;
    }
    static void ReportError(const Object* source, const char* callback, const char* what);

    // Delayed calls and sequences of components (the Component methods forward here).
    void Invoke(Component& owner, const std::string& name, double delay, double period,
                std::function<void()> action);
    void CancelInvoke(const Component& owner, const std::string* name);
    bool IsInvoking(const Component& owner, const std::string& name) const;
    void StartSequence(Component& owner, Sequence sequence);
    void StopSequences(const Component& owner);
    std::size_t runningSequenceCount() const;

    // Durable writes (the store's saves) asked for inside a frame wait and run together, once, before the
    // frame is drawn, so a frame that changes many values writes once; what is asked for later in the
    // frame runs at its end. Outside a frame, nothing waits: InFrame() is false.
    bool InFrame() const { return inFrame_; }
    void DeferWrite(std::function<void()> write);
    // Runs the waiting writes now: before anything leaves the process that depends on them (telemetry).
    // Does nothing off the main thread.
    void RunDeferredWrites();

    // Components that run a per-frame hook now (for tests and benchmarks).
    std::size_t hookListSize(FrameHook hook) const { return hooks_.size(hook); }

    // Lifecycle plumbing used by objects and components.
    void OnActiveChanged(GameObject& object);
    void OnParentChanged(GameObject& object);
    void OnEnabledChanged(Component& component);
    void OnComponentAdded(Component& component);

private:
    template <class T> static std::size_t SystemId() {
        static const std::size_t id = nextSystemId_++;
        return id;
    }
    static inline std::size_t nextSystemId_ = 0;
    void OrderSystems();
    template <class F> void ForEachSystem(F&& f) {
        ++systemsRunning_;
        for (EngineSystem* s : orderedSystems_)
            f(*s);
        if (--systemsRunning_ == 0 && systemsOrderStale_) {
            systemsOrderStale_ = false;
            OrderSystems();
        }
    }

    template <class F> void ForEachLiveObject(F&& f) const {
        for (const Scene* s : std::initializer_list<const Scene*>{active_.get(), &persistent_})
            for (std::size_t i = 0; i < s->objects_.size(); ++i)
                if (!s->objects_[i]->dead_) f(*s->objects_[i]);
    }

    GameObject& NewObject(Scene& scene, std::string name, Transform* parent, bool isTemplate);
    void RefreshActive(GameObject& object);
    void MoveToScene(GameObject& top, Scene& to);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void QueueStart(Component& c);
    void FinishBatch();
    template <class Hook> void RunHook(FrameHook which, const char* name, Hook hook);
    void RunStarts();
    void RunFixedSteps();
    void RemoveDestroyed();
    void DestroyNow(GameObject& object);
    void MarkDead(GameObject& object);
    void UnloadScene(Scene& scene);
    void CompleteSceneLoad();

    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, realTime_ = 0;
    int focusTakers_ = 0;
    double deltaTime_ = 0, unscaledDeltaTime_ = 0, fixedDeltaTime_ = 0.02;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    bool inFrame_ = false;

    std::unique_ptr<Scene> active_;
    Scene persistent_{"DontDestroyOnLoad"};
    std::map<std::string, SceneBuilder> builders_;
    std::string pendingScene_;
    int pendingSceneFrames_ = -1;
    int sceneLoadCount_ = 0;

    int buildDepth_ = 0;
    std::vector<GameObject*> batchObjects_;
    std::vector<Component*> batchComponents_;

    std::uint64_t componentSerial_ = 0; // registration order of components
    HookLists hooks_;
    std::vector<Component*> pendingStart_, startsRunning_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> destroyComponentQueue_;
    Scheduler scheduler_{*this};
    bool needsCompaction_ = false;
    std::vector<std::function<void()>> deferredWrites_, writesRunning_;
    std::thread::id mainThread_ = std::this_thread::get_id();

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> orderedSystems_;
    int systemsRunning_ = 0;
    bool systemsOrderStale_ = false;
    Dispatcher dispatcher_;
    RandomGenerator random_;
    std::unique_ptr<Device> device_;
    Engine* previous_ = nullptr;
    static inline Engine* current_ = nullptr;
};

// Short forms of the engine calls that components make.
inline GameObject& Instantiate(const GameObject& original, std::optional<Vec3> position = std::nullopt,
                               std::optional<Quat> rotation = std::nullopt, Transform* parent = nullptr) {
    return Engine::Current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(GameObject& object) {
    Engine::Current().Destroy(object);
}
inline void Destroy(Component& component) {
    Engine::Current().Destroy(component);
}
inline void DontDestroyOnLoad(GameObject& object) {
    Engine::Current().DontDestroyOnLoad(object);
}
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}

} // namespace platform
