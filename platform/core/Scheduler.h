#pragma once
// The scheduler of components' delayed calls by name and of their sequences (coroutines).
//
// Delayed calls wait in a heap by due time (ties: the order of scheduling), so a frame touches only the
// calls that come due. They run on scaled time whether or not their owner is enabled or active, and die
// with it. Sequences belong to a component and stop when its object is deactivated or destroyed.
#include "platform/core/Sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Component;
class Engine;
struct LifeToken;

class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Due at `due` (scaled game time); repeats every `period` seconds when positive.
    void Invoke(Component& owner, const std::string& name, double due, double period,
                std::function<void()> action);
    void CancelInvoke(const Component& owner, const std::string* name);
    bool IsInvoking(const Component& owner, const std::string& name) const;
    // Runs the calls due by `time` in due-time order; a call scheduled meanwhile and due runs too.
    void RunInvokes(double time);

    void StartSequence(Component& owner, Sequence sequence);
    void StopSequences(const Component& owner);
    std::size_t runningSequenceCount() const;
    // Resumes the sequences whose wait is over: those waiting on time or the next frame, or (at the end
    // of the frame) those waiting for it.
    void RunSequences(bool endOfFrame);
    std::uint64_t endOfFramePass() const { return endOfFramePass_; }

    // Drops the calls and sequences of destroyed owners.
    void RemoveDead();

private:
    struct InvokeEntry {
        Component* owner;
        std::shared_ptr<LifeToken> token;
        std::string name;
        double due;
        double period; // not positive: once
        std::uint64_t order;
        std::function<void()> action;
        bool cancelled = false;
    };
    struct SequenceEntry {
        Component* owner;
        std::shared_ptr<LifeToken> token;
        Sequence::Handle root;
        bool dead = false;
    };

    static bool Later(const InvokeEntry& a, const InvokeEntry& b);
    static bool Dead(const InvokeEntry& e);
    void DropCancelled();
    bool SequenceReady(Sequence::Handle innermost, bool endOfFrame) const;
    void AdvanceSequence(std::size_t index);

    Engine& engine_;
    std::vector<InvokeEntry> invokes_; // a heap: the earliest due on top
    InvokeEntry* running_ = nullptr;   // the call whose action runs now, out of the heap
    std::size_t cancelledInHeap_ = 0;
    std::uint64_t invokeOrder_ = 0;
    std::vector<SequenceEntry> sequences_;
    Sequence::Handle runningRoot_;
    std::uint64_t endOfFramePass_ = 0;
};

} // namespace platform
