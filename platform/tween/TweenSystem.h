#pragma once
// The tween engine: a pool of tweens advanced once per frame (frame step 8, on scaled or unscaled time)
// or, for rigid-body moves, once per physics step before the physics (so their callbacks run there).
//
// A tween waits for the next tween update after its creation; that update counts its time. When its delay
// has passed it starts: the track takes its start value, then OnStart runs. A tween dies silently (no
// callbacks) as soon as its target or the object it writes to is destroyed; an inactive object's tweens go
// on running. Callbacks, accessors and setters run through Engine::Guard; one that throws is logged and
// kills its tween silently.
#include "platform/core/Engine.h"
#include "platform/tween/Tracks.h"
#include "platform/tween/Tween.h"

#include <deque>
#include <memory>
#include <vector>

namespace platform::tween {

class TweenSystem final : public EngineSystem {
public:
    enum class Clock : std::uint8_t { Frame, Physics };

    explicit TweenSystem(Engine& engine);
    // Before the physics system, so a rigid-body move reaches its body in the same step.
    int order() const override { return -100; }
    void FixedStep(double dt) override;
    void Animate() override;

    // A new tween of `duration` seconds driving `track`. `writes` is the object the track writes to (or
    // null); it is also the tween's target until SetTarget.
    Tween Start(const Object* writes, float duration, Track track, Clock clock = Clock::Frame);
    // Kills every tween whose target is `target`; returns how many.
    int Kill(const Object& target, bool complete);
    // Tweens created and not yet ended.
    std::size_t activeCount() const { return activeCount_; }

private:
    friend class Tween;
    enum class State : std::uint8_t { Free, Alive, Dead };
    // What the update reads comes first; the callbacks and the creation order only at the ends.
    struct Slot {
        std::uint32_t generation = 0;
        State state = State::Free;
        Clock clock = Clock::Frame;
        bool unscaled = false;
        bool started = false;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        float duration = 0;
        float delay = 0;
        double elapsed = 0;
        std::shared_ptr<LifeToken> writes, target;
        Track track;
        std::uint64_t serial = 0; // creation order
        std::function<void()> onStart, onComplete;
    };
    struct Progress {
        float eased;
        bool finished;
    };

    Slot* Live(const Tween& handle);
    template <class F> Tween Configure(const Tween& handle, F&& f) {
        if (Slot* slot = Live(handle)) f(*slot);
        return handle;
    }
    void Promote();
    void Advance(std::vector<std::uint32_t>& list, double scaledDt, double unscaledDt);
    void Step(Slot& slot, double dt);
    bool Begin(Slot& slot);
    bool ApplyProgress(Slot& slot, float eased);
    void Complete(Slot& slot);
    void KillSlot(Slot& slot, bool complete);
    void Retire(Slot& slot);
    void Release(std::vector<std::uint32_t>& list);
    void Free(std::uint32_t index);
    static Progress ProgressAt(const Slot& slot);
    static float FinalProgress(const Slot& slot);
    static bool Gone(const Slot& slot);
    static const Object* Source(const Slot& slot);

    Engine& engine_;
    std::deque<Slot> slots_; // a deque, so a slot stays put while a callback creates more tweens
    std::vector<std::uint32_t> free_, pending_, frame_, physics_;
    bool frameDied_ = false, physicsDied_ = false; // the list holds ended tweens to free
    std::size_t activeCount_ = 0;
    std::uint64_t nextSerial_ = 0;
};

// The tween system of the current engine.
TweenSystem& System();

} // namespace platform::tween
