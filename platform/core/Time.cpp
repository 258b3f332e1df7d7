/*
 * Answers each clock query from the engine that is current at the moment of the call, so no time
 * is kept here.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace platform {

float Time::deltaTime() {
    return float(Engine::Current().deltaTime());
}
float Time::unscaledDeltaTime() {
    return float(Engine::Current().unscaledDeltaTime());
}
float Time::time() {
    return float(Engine::Current().time());
}
// Hands over the double as it is, while time() rounds it to float: past 131072 seconds (about 36
// hours) neighbouring floats lie 1/64 s apart, too coarse for summing frame times.
double Time::timeAsDouble() {
    return Engine::Current().time();
}
float Time::unscaledTime() {
    return float(Engine::Current().unscaledTime());
}
float Time::realtimeSinceStartup() {
    return float(Engine::Current().unscaledTime());
}
float Time::timeScale() {
    return Engine::Current().timeScale();
}
void Time::SetTimeScale(float scale) {
    Engine::Current().SetTimeScale(scale);
}
float Time::fixedDeltaTime() {
    return float(Engine::Current().fixedDeltaTime());
}
std::int64_t Time::frameCount() {
    return Engine::Current().frameCount();
}

} // namespace platform
