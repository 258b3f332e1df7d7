/*
 * Runs delayed calls from a heap ordered by due time, and coroutine sequences from a list in the
 * order they were started. An awaited object leaves a wait record in the suspended coroutine's
 * promise; RunSequences tests the record of the innermost coroutine against the engine's clocks
 * and counters, and AdvanceSequence resumes it. Calls and sequences can start or stop others while
 * they run, so stopping only marks an entry, and the lists shrink at points where no index into
 * them is in use.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace platform {

Scheduler::~Scheduler() {
    for (auto& e : sequences_)
        if (!e.dead) e.root.destroy();
}

// ---- delayed calls ----

bool Scheduler::Later(const InvokeEntry& a, const InvokeEntry& b) {
    // The standard heap keeps its largest element in front, so ordering by "later" puts the
    // earliest call there; equal due times run in the order they were scheduled.
    return a.due > b.due || (a.due == b.due && a.order > b.order);
}

bool Scheduler::Dead(const InvokeEntry& e) {
    // The token comes before the owner: the owner pointer is followed only while the token still
    // has a target.
    return e.cancelled || !e.token->target || e.owner->destroyed_;
}

void Scheduler::Invoke(Component& owner, const std::string& name, double due, double period,
                       std::function<void()> action) {
    invokes_.push_back({&owner, owner.lifeToken(), name, due, period, invokeOrder_++, std::move(action)});
    std::push_heap(invokes_.begin(), invokes_.end(), Later);
}

void Scheduler::CancelInvoke(const Component& owner, const std::string* name) {
    const auto matches = [&](const InvokeEntry& e) {
        return e.owner == &owner && (!name || e.name == *name);
    };
    for (auto& e : invokes_)
        if (!e.cancelled && matches(e)) {
            e.cancelled = true;
            ++cancelledInHeap_;
        }
    // The running call has been taken out of the heap, so the loop above cannot find it; the mark
    // keeps a repeating call from being scheduled again.
    if (running_ && matches(*running_)) running_->cancelled = true;
    // Cancelled calls leave the heap when they reach its top; many of them far ahead would linger.
    if (cancelledInHeap_ > 64 && cancelledInHeap_ * 2 > invokes_.size()) DropCancelled();
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& name) const {
    const auto pending = [&](const InvokeEntry& e) {
        return !e.cancelled && e.owner == &owner && e.name == name;
    };
    return (running_ && pending(*running_)) || std::any_of(invokes_.begin(), invokes_.end(), pending);
}

// Erasing breaks the heap order, hence the rebuild. CancelInvoke gets here with 65 cancelled of
// 129 entries, but not with 65 of 130.
void Scheduler::DropCancelled() {
    std::erase_if(invokes_, Dead);
    std::make_heap(invokes_.begin(), invokes_.end(), Later);
    cancelledInHeap_ = 0;
}

void Scheduler::RunInvokes(double time) {
    while (!invokes_.empty()) {
        InvokeEntry& top = invokes_.front();
        const bool dead = Dead(top);
        // Dead entries are popped whether due or not; the small tolerance absorbs rounding in
        // summed times.
        if (!dead && top.due > time + 1e-9) break;
        if (top.cancelled && cancelledInHeap_ > 0) --cancelledInHeap_;
        std::pop_heap(invokes_.begin(), invokes_.end(), Later);
        // Moved out before it runs, since the action may schedule calls and so reallocate the
        // vector. `top` names the front slot, which pop_heap has refilled, so it must not be read
        // from here on.
        InvokeEntry entry = std::move(invokes_.back());
        invokes_.pop_back();
        if (dead) continue;
        // A repeating call is due again and stays scheduled while it runs; a single one is done.
        const bool repeats = entry.period > 0;
        if (repeats) {
            // Counted from the last due time, not from now, so calls do not drift and missed ones
            // are caught up: due at 1.0 with period 0.1, a run at time 1.25 makes the calls for
            // 1.0, 1.1 and 1.2.
            entry.due += entry.period;
            entry.order = invokeOrder_++;
        } else {
            // Makes IsInvoking answer false inside a single call's own action, unless it has been
            // scheduled anew.
            entry.cancelled = true;
        }
        running_ = &entry;
        engine_.Guard(entry.owner, entry.name.c_str(), entry.action);
        running_ = nullptr;
        if (repeats && !Dead(entry)) {
            invokes_.push_back(std::move(entry));
            std::push_heap(invokes_.begin(), invokes_.end(), Later);
        }
    }
}

// ---- sequences ----

void Scheduler::StartSequence(Component& owner, Sequence sequence) {
    if (!sequence.valid()) return;
    if (owner.destroyed_ || !owner.gameObject().activeInHierarchy()) {
        Log::Error("StartSequence on \"" + owner.gameObject().name + "\": the object is inactive");
        return;
    }
    sequences_.push_back({&owner, owner.lifeToken(), sequence.Release()});
    // The sequence runs up to its first unfinished wait before StartSequence returns.
    AdvanceSequence(sequences_.size() - 1);
}

void Scheduler::StopSequences(const Component& owner) {
    for (auto& e : sequences_)
        if (!e.dead && e.owner == &owner) {
            e.dead = true;
            // A sequence that stops itself is destroyed once it has suspended.
            if (e.root != runningRoot_) e.root.destroy();
        }
}

std::size_t Scheduler::runningSequenceCount() const {
    return std::size_t(
        std::count_if(sequences_.begin(), sequences_.end(), [](const SequenceEntry& e) { return !e.dead; }));
}

namespace {
// In a chain of coroutines waiting for their children, only the deepest holds a condition that
// time or frames can meet.
Sequence::Handle Innermost(Sequence::Handle h) {
    while (h.promise().wait.kind == SequenceWait::Kind::Child && h.promise().child &&
           !h.promise().child.done())
        h = h.promise().child;
    return h;
}
} // namespace

bool Scheduler::SequenceReady(Sequence::Handle h, bool endOfFrame) const {
    const SequenceWait& w = h.promise().wait;
    using K = SequenceWait::Kind;
    switch (w.kind) {
    case K::None:
        return !endOfFrame;
    case K::ScaledTime:
        return !endOfFrame && engine_.time() + 1e-9 >= w.until;
    case K::RealTime:
        return !endOfFrame && engine_.unscaledTime() + 1e-9 >= w.until;
    case K::NextFrame:
        return !endOfFrame && std::uint64_t(engine_.frameCount()) > w.mark;
    case K::EndOfFrame:
        // The pass number rises before the sequences are tested, so a wait begun during pass 5 has
        // mark 5 and resumes in pass 6, not again in the same one.
        return endOfFrame && endOfFramePass_ > w.mark;
    case K::Child:
        return false;
    }
    return false;
}

void Scheduler::AdvanceSequence(std::size_t index) {
    // The entry vector may grow while a sequence runs (it can start others), so hold the index.
    Sequence::Handle root =
        sequences_[index].root; // not const: the pre-standard handle's destroy() is not const
    Component* owner = sequences_[index].owner;
    Sequence::Handle h = Innermost(root);
    for (;;) {
        // Cleared so that the wait read after the resume is one set during it, not the one just
        // met.
        h.promise().wait = {};
        // Calls nest when a sequence starts another, so the outer root is put back afterwards;
        // StopSequences compares against it.
        const Sequence::Handle outer = std::exchange(runningRoot_, root);
        h.resume();
        runningRoot_ = outer;
        if (sequences_[index].dead) { // stopped from inside
            root.destroy();
            return;
        }
        if (h.promise().error) {
            auto error = h.promise().error;
            // Rethrown inside Guard so that the engine handles it as it does an error in a delayed
            // call. An error in a child ends the whole sequence; its parents are not resumed.
            engine_.Guard(owner, "sequence", [&] { std::rethrow_exception(error); });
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
            // A finished child hands over to its parent within the same call, without waiting for
            // another frame.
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

void Scheduler::RunSequences(bool endOfFrame) {
    if (endOfFrame) ++endOfFramePass_;
    // Sequences started during this pass have already run to their first wait, so they are left
    // for a later pass. Nothing is erased until the loop ends, which keeps the indexes valid.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (sequences_[i].dead || !sequences_[i].token->target) continue;
        if (SequenceReady(Innermost(sequences_[i].root), endOfFrame)) AdvanceSequence(i);
    }
    std::erase_if(sequences_, [](const SequenceEntry& e) { return e.dead; });
}

// Reads each live sequence's owner without asking the token, so it must run while destroyed owners
// are still in memory.
void Scheduler::RemoveDead() {
    DropCancelled();
    for (auto& e : sequences_)
        if (!e.dead && e.owner->destroyed_) {
            e.root.destroy();
            e.dead = true;
        }
    std::erase_if(sequences_, [](const SequenceEntry& e) { return e.dead; });
}

void WaitForSeconds::await_suspend(Sequence::Handle h) const noexcept {
    // The end is fixed as an absolute time at suspension: 0.5 seconds begun at 2.0 is ready from
    // 2.5 on, at the first RunSequences that is not the end-of-frame one.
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

} // namespace platform
