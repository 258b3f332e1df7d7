#pragma once
// What every failure of an endless run shares: the mode number its telemetry carries and the reload that
// starts the run over.
namespace game {

inline constexpr int kEndlessModeNumber = 1;

// Reloads the active scene one frame later; only the persistent store carries over.
void ReloadEndlessRun();

} // namespace game
