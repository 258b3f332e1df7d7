#pragma once
// Which mode is playing: DataManager.ModeNum, which the screen flow sets on entering a mode and the
// telemetry carries.
namespace game {

inline constexpr int kLevelMode = 0;
inline constexpr int kEndlessMode = 1;

// The endless mode is playing.
bool EndlessMode();

} // namespace game
