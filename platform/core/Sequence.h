#pragma once
// Timed sequences: coroutines that wait on scaled time, real time, the next frame or the end of the frame.
//
//   Sequence Blink(Light& l) { l.on = true; co_await WaitForSeconds(0.5); l.on = false; }
//   component.StartSequence(Blink(light));
//
// A sequence runs to its first wait at once when started; the engine resumes it in the frame loop. A
// sequence can wait for another: `co_await Child();` runs the child to its end first.
#include "platform/core/Coroutine.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

struct SequenceWait {
    enum class Kind { None, ScaledTime, RealTime, NextFrame, EndOfFrame, Child };
    Kind kind = Kind::None;
    double until = 0;       // time to reach, for the two time kinds
    std::uint64_t mark = 0; // frame or end-of-frame pass at which the wait began
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        std::exception_ptr error;
        co::coroutine_handle<promise_type> child;
        co::coroutine_handle<promise_type> parent;

        Sequence get_return_object() {
            return Sequence(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        // Hands control back to a waiting parent, which the engine resumes.
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return bool(handle_); }

    // Waiting for a child sequence.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = {SequenceWait::Kind::Child, 0, 0};
        parent.promise().child = handle_;
        handle_.promise().parent = parent;
    }
    void await_resume() {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. Each records what the sequence waits for; the engine decides when to resume.
// The time waits have constructors rather than being aggregates, so `WaitForSeconds(s)` builds on compilers
// without parenthesised aggregate initialisation.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace platform
