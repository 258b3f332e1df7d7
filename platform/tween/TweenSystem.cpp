/*
 * Runs tweens out of reusable slots that handles address by index and generation. Start fills a
 * slot and queues it in pending_; Promote moves it to the frame or the physics list, and Advance
 * steps that list. A step waits out the delay, captures the start value, applies the eased
 * progress and completes the tween when its time is up. Ending a tween only marks its slot through
 * Retire; the slot is emptied and reused later, by Release after the pass or by Promote if it was
 * still waiting. Setters and callbacks can kill tweens midway, so generations are compared after
 * each such call.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/core/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace platform::tween {

namespace {

// Whether a clock summed from frame times has reached `mark`. Durations and delays come as floats
// (0.2f is 0.2000000030), so the slack is relative, a millionth.
bool Reached(double clock, double mark) {
    // The slack is absolute up to a mark of 1 and relative above it: a clock at 0.2 counts as
    // having reached 0.2000000030, and a mark of 100 is reached 0.0001 early.
    return clock + 1e-6 * std::max(1.0, mark) >= mark;
}

template <class F> void VisitTrack(Track& track, F&& f) {
    std::visit(
        [&](auto& t) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(t)>, std::monostate>) f(t);
        },
        track);
}

} // namespace

TweenSystem& System() {
    return Engine::Current().System<TweenSystem>();
}

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}

Tween TweenSystem::Start(const Object* writes, float duration, Track track, Clock clock) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = std::uint32_t(slots_.size());
        // Step and KillSlot hold a Slot reference across callbacks that may call Start, so growing
        // slots_ must leave existing elements in place.
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.state = State::Alive;
    slot.clock = clock;
    slot.duration = std::max(0.0f, duration);
    slot.serial = nextSerial_++;
    slot.writes = writes ? writes->lifeToken() : nullptr;
    // The written object is the target until SetTarget changes it; writes stays as it is, so both
    // are watched from then on.
    slot.target = slot.writes;
    slot.track = std::move(track);
    pending_.push_back(index);
    ++activeCount_;
    return Tween(this, index, slot.generation);
}

int TweenSystem::Kill(const Object& target, bool complete) {
    // Tweens made by callbacks while this runs are not the ones asked for.
    const std::uint64_t before = nextSerial_;
    int killed = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        // Matches on the target alone: a tween that was given another target is not found through
        // the object it writes to.
        if (slot.state != State::Alive || slot.serial >= before || !slot.target ||
            slot.target->target != &target)
            continue;
        KillSlot(slot, complete);
        ++killed;
    }
    return killed;
}

// ---- the update ----

void TweenSystem::Animate() {
    // Promoting first gives tweens created since the last update their first step in this one.
    Promote();
    Advance(frame_, engine_.deltaTime(), engine_.unscaledDeltaTime());
    // Slots are released only after the pass, so no index in the list changes its tenant while
    // Advance walks it.
    if (std::exchange(frameDied_, false)) Release(frame_);
    if (std::exchange(physicsDied_, false)) Release(physics_); // also when no physics step ran this frame
}

void TweenSystem::FixedStep(double dt) {
    Promote();
    // The same step is passed for both clocks, which is why the unscaled setting has no effect on
    // physics tweens.
    Advance(physics_, dt, dt);
    if (std::exchange(physicsDied_, false)) Release(physics_);
}

void TweenSystem::Promote() {
    for (std::uint32_t index : pending_) {
        // A tween killed while still waiting is in neither list, so Release would not find it and
        // its slot is freed here.
        if (slots_[index].state != State::Alive)
            Free(index);
        else
            (slots_[index].clock == Clock::Physics ? physics_ : frame_).push_back(index);
    }
    pending_.clear();
}

void TweenSystem::Advance(std::vector<std::uint32_t>& list, double scaledDt, double unscaledDt) {
    // New tweens wait in pending_, so the list keeps its length while callbacks run.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Slot& slot = slots_[list[i]];
        // An earlier tween's callback in this pass may have killed this one, hence the state
        // check.
        if (slot.state == State::Alive) Step(slot, slot.unscaled ? unscaledDt : scaledDt);
    }
}

void TweenSystem::Step(Slot& slot, double dt) {
    if (Gone(slot)) {
        Retire(slot);
        return;
    }
    // Elapsed time includes the delay, and the surplus is not lost: with a delay of 0.5 and a
    // clock at 0.53, the first progress is taken 0.03 seconds into play.
    slot.elapsed += dt;
    if (!slot.started) {
        if (!Reached(slot.elapsed, slot.delay)) return;
        if (!Begin(slot)) return;
    }
    const std::uint32_t generation = slot.generation;
    const Progress progress = ProgressAt(slot);
    // The setter run by the track may kill this very tween. Retire then has already raised the
    // generation, and going on would complete it a second time.
    if (!ApplyProgress(slot, progress.eased) || slot.generation != generation) return;
    if (progress.finished) Complete(slot);
}

// Returns false if the tween ended here, because reading the start value failed or OnStart killed
// it; the caller must then leave the slot alone.
bool TweenSystem::Begin(Slot& slot) {
    const std::uint32_t generation = slot.generation;
    slot.started = true;
    if (!engine_.Guard(Source(slot), "tween start",
                       [&] { VisitTrack(slot.track, [](auto& t) { t.Begin(); }); })) {
        Retire(slot);
        return false;
    }
    // Moved out first: the callback may set a new one on its own handle.
    if (auto callback = std::move(slot.onStart)) engine_.Guard(Source(slot), "OnStart", callback);
    return slot.generation == generation;
}

bool TweenSystem::ApplyProgress(Slot& slot, float eased) {
    const bool ok = engine_.Guard(Source(slot), "tween update",
                                  [&] { VisitTrack(slot.track, [&](auto& t) { t.Apply(eased); }); });
    if (!ok) Retire(slot);
    return ok;
}

void TweenSystem::Complete(Slot& slot) {
    Retire(slot); // ended before its callback runs: IsActive() is false there and Kill does nothing
    // The retired slot still holds its callbacks, since it is not emptied until it is freed.
    // OnComplete is moved out so that it runs from a local copy.
    if (auto callback = std::move(slot.onComplete)) engine_.Guard(Source(slot), "OnComplete", callback);
}

// Completing a tween whose object is gone falls back to a silent kill. Otherwise an unstarted
// tween is begun first, as the track needs its start value before the final progress can be
// applied.
void TweenSystem::KillSlot(Slot& slot, bool complete) {
    if (!complete || Gone(slot)) {
        Retire(slot);
        return;
    }
    const std::uint32_t generation = slot.generation;
    if (!slot.started && !Begin(slot)) return;
    if (!ApplyProgress(slot, FinalProgress(slot)) || slot.generation != generation) return;
    Complete(slot);
}

TweenSystem::Progress TweenSystem::ProgressAt(const Slot& slot) {
    // Guards the division below; a tween without duration finishes on its first step even when set
    // to loop forever.
    if (slot.duration <= 0) return {FinalProgress(slot), true};
    const double played = std::max(0.0, slot.elapsed - slot.delay);
    if (slot.loops > 0 && Reached(played, double(slot.duration) * slot.loops))
        return {FinalProgress(slot), true};
    const double loops = played / slot.duration;
    const double whole = std::floor(loops);
    const double within = loops - whole;
    const bool backwards = slot.loopType == LoopType::Yoyo && math::Fmod(whole, 2.0) == 1.0;
    return {Evaluate(slot.ease, float(backwards ? 1 - within : within)), false};
}

// Two yoyo plays end at 0, three at 1. An endless tween killed with completion counts as ending at
// 1.
float TweenSystem::FinalProgress(const Slot& slot) {
    // An even number of yoyo plays ends back at the start.
    const bool atStart = slot.loopType == LoopType::Yoyo && slot.loops > 0 && slot.loops % 2 == 0;
    return Evaluate(slot.ease, atStart ? 0.0f : 1.0f);
}

// ---- bookkeeping ----

void TweenSystem::Retire(Slot& slot) {
    (slot.clock == Clock::Physics ? physicsDied_ : frameDied_) = true;
    slot.state = State::Dead;
    // Makes existing handles stale at once, even though the slot is not free yet. Retire must run
    // once per live tween, or the active count would drop twice.
    ++slot.generation;
    --activeCount_;
}

// Compacts the list in place, so the survivors keep their order of update.
void TweenSystem::Release(std::vector<std::uint32_t>& list) {
    std::size_t kept = 0;
    for (std::uint32_t index : list) {
        if (slots_[index].state == State::Alive)
            list[kept++] = index;
        else
            Free(index);
    }
    list.resize(kept);
}

void TweenSystem::Free(std::uint32_t index) {
    Slot& slot = slots_[index];
    const std::uint32_t generation = slot.generation;
    slot = Slot{};
    // Clearing the slot drops the track, callbacks and life tokens, but the generation must carry
    // over, or a handle to an earlier tween could match the next one here.
    slot.generation = generation;
    free_.push_back(index);
}

// A null token means there is no object to watch and does not count as gone.
bool TweenSystem::Gone(const Slot& slot) {
    auto gone = [](const std::shared_ptr<LifeToken>& token) { return token && !token->target; };
    return gone(slot.writes) || gone(slot.target);
}

// The object named to Guard: the target if it lives, else the written object, else null.
const Object* TweenSystem::Source(const Slot& slot) {
    if (slot.target && slot.target->target) return slot.target->target;
    return slot.writes ? slot.writes->target : nullptr;
}

TweenSystem::Slot* TweenSystem::Live(const Tween& handle) {
    if (handle.slot_ >= slots_.size()) return nullptr;
    Slot& slot = slots_[handle.slot_];
    return slot.state == State::Alive && slot.generation == handle.generation_ ? &slot : nullptr;
}

// ---- the handle ----

Tween Tween::SetEase(Ease ease) const {
    return system_ ? system_->Configure(*this, [&](auto& slot) { slot.ease = ease; }) : *this;
}

Tween Tween::SetDelay(float seconds) const {
    return system_ ? system_->Configure(*this,
                                        [&](auto& slot) {
                                            // Ignored once started, because progress is measured
                                            // as elapsed minus delay and a later change would make
                                            // the tween jump.
                                            if (!slot.started) slot.delay = std::max(0.0f, seconds);
                                        })
                   : *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    return system_ ? system_->Configure(*this,
                                        [&](auto& slot) {
                                            // Any negative count becomes -1, which ProgressAt
                                            // never treats as finished; 0 becomes 1.
                                            slot.loops = count < 0 ? -1 : std::max(1, count);
                                            slot.loopType = type;
                                        })
                   : *this;
}

Tween Tween::SetUpdate(bool unscaled) const {
    return system_ ? system_->Configure(*this, [&](auto& slot) { slot.unscaled = unscaled; }) : *this;
}

Tween Tween::SetTarget(const Object& target) const {
    return system_ ? system_->Configure(*this, [&](auto& slot) { slot.target = target.lifeToken(); }) : *this;
}

Tween Tween::OnStart(std::function<void()> callback) const {
    // Replaces an earlier callback instead of adding to it.
    return system_ ? system_->Configure(*this, [&](auto& slot) { slot.onStart = std::move(callback); })
                   : *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    return system_ ? system_->Configure(*this, [&](auto& slot) { slot.onComplete = std::move(callback); })
                   : *this;
}

void Tween::Kill(bool complete) const {
    if (TweenSystem::Slot* slot = system_ ? system_->Live(*this) : nullptr)
        system_->KillSlot(*slot, complete);
}

bool Tween::IsActive() const {
    return system_ && system_->Live(*this);
}

} // namespace platform::tween
