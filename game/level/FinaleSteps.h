#pragma once
// What the two finales share: the path tweens of their balls, the spinning body of a finale ball, and how
// a finale ends (the completion screen) and records where the ball stopped.
#include "game/common/ObjectRotation.h"
#include "game/level/CompletionScreen.h"
#include "game/level/FinaleRecord.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Catmull-Rom in full 3D at 10 samples per segment, the ball turned to face along the path.
inline constexpr platform::tween::PathOptions kFinalePath{.resolution = 10, .lookAt = true};

// Seconds from the last hit of a finale to its completion screen.
inline constexpr double kGameFinishDelay = 3;

// The spinning component on a finale ball's first child; throws MissingReference when there is none.
ObjectRotation& SpinnerOf(platform::Transform& ball);

// The world positions of `points`, in order, as they are now.
std::vector<platform::Vec3> WorldPositions(const std::vector<platform::Ref<platform::Transform>>& points);

// The engine's text form of a vector: "(1.00, -2.50, 0.00)".
std::string VectorText(platform::Vec3 v);

// Where a finale has got to: the wall or tile that stopped the ball and when the completion screen
// opened, also written to the session's FinaleRecord.
class FinaleOutcome {
public:
    platform::Ref<CompletionScreen> completeScreen;

    // The finale has started (MovePath) with a ball of `number`.
    void Started(const char* kind, int number);

    // The wall or tile that held the ball's number.
    void BallStoppedAt(platform::GameObject& holder);
    const platform::Ref<platform::GameObject>& stoppedAt() const { return stoppedAt_; }

    // Opens the completion screen and notes the time once it has opened.
    void OpenCompleteScreen();
    std::optional<double> completeScreenTime() const { return completeScreenTime_; }

private:
    FinalePlay* Play() const;

    platform::Ref<platform::GameObject> stoppedAt_;
    std::optional<double> completeScreenTime_;
    std::optional<std::size_t> play_; // in the session's record
};

} // namespace game
