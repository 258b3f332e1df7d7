#pragma once
// Finger events at given times (unscaled seconds since the engine started), for headless runs and tests.
// Events at equal times keep the order in which they were added. While the engine's focus is away (a
// full-screen advert covers the game) presses and moves do not reach the game; a lift still does, so no
// finger stays down.
#include "platform/input/FingerSource.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace platform {

class ScriptedFingerSource final : public FingerSource {
public:
    // Throws std::invalid_argument for a finger index outside [0, InputSystem::kMaxFingers) or a time that
    // is not a finite number.
    void Add(double time, FingerEvent event);
    void Down(double time, int index, Vec2 screenPosition) {
        Add(time, {FingerEvent::Kind::Down, index, screenPosition});
    }
    void Move(double time, int index, Vec2 screenPosition) {
        Add(time, {FingerEvent::Kind::Move, index, screenPosition});
    }
    void Up(double time, int index, Vec2 screenPosition) {
        Add(time, {FingerEvent::Kind::Up, index, screenPosition});
    }

    // Where the latest event added for the finger puts it, polled yet or not (a lift handed over in the
    // frame of its press or move is where they put the finger); nullopt before any.
    std::optional<Vec2> lastPosition(int index) const;

    bool finished() const { return next_ == events_.size(); }
    void Poll(double now, std::vector<FingerEvent>& out) override;

private:
    struct Timed {
        double time;
        FingerEvent event;
    };
    std::vector<Timed> events_;
    std::size_t next_ = 0;
    std::vector<std::optional<Vec2>> last_;
};

} // namespace platform
