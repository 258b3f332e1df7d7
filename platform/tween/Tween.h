#pragma once
// The handle that tween operations return. It is a small value (system, slot, generation): once its tween
// has completed or been killed, every call on it does nothing and IsActive() is false, so it may be kept
// for as long as the engine lives. Settings chain: tween::Move(t, p, 1).SetEase(Ease::Linear).SetDelay(2).
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace platform {
class Object;
}

namespace platform::tween {

class TweenSystem;

enum class LoopType : std::uint8_t {
    Restart, // every loop runs from the start value again
    Yoyo,    // every second loop runs backwards, ease mirrored in time
};

class Tween {
public:
    // A handle to no tween.
    Tween() = default;

    Tween SetEase(Ease ease) const;
    // Seconds before the tween starts; only before it has started.
    Tween SetDelay(float seconds) const;
    // `count` plays in all (0 and 1 mean once), -1 forever. The delay comes once, before the first.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // On unscaled time (runs while the time scale is 0) or scaled time (the default). A rigid-body move
    // always follows the physics steps.
    Tween SetUpdate(bool unscaled) const;
    // The object the tween belongs to for tween::Kill(target); the tween dies silently with it. The
    // operations set it to the object they animate; the object they write to is watched either way.
    Tween SetTarget(const Object& target) const;
    // Runs once, when the delay has ended and the start value has been taken.
    Tween OnStart(std::function<void()> callback) const;
    // Runs once, after the last loop (never for endless loops unless killed with `complete`).
    Tween OnComplete(std::function<void()> callback) const;

    // Stops the tween. With `complete`, it first jumps to its end (starting it if it had not started, so
    // OnStart runs) and runs OnComplete.
    void Kill(bool complete = false) const;
    // True from creation until it completes, is killed or dies with its target.
    bool IsActive() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenSystem;
    Tween(TweenSystem* system, std::uint32_t slot, std::uint32_t generation)
        : system_(system), slot_(slot), generation_(generation) {}

    TweenSystem* system_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace platform::tween
