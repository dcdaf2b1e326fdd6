/*
 * Reads the current engine's clocks, and inside a fixed step answers with the fixed clock and step
 * instead of the frame's. No time is stored here.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine {

namespace {
const Engine::Clocks& C() { return Engine::Current().clocks; }
}  // namespace

double Time::timeAsDouble() { return C().inFixedStep ? C().fixedTime : C().time; }
float Time::deltaTime() {
  return C().inFixedStep ? fixedDeltaTime() : static_cast<float>(C().deltaTime);
}
double Time::fixedTimeAsDouble() { return C().fixedTime; }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(C().unscaledDeltaTime); }
double Time::realtimeAsDouble() { return C().unscaledTime; }
float Time::timeScale() { return C().timeScale; }
// A negative scale becomes 0, so game time can stand still but not run backwards.
void Time::SetTimeScale(float scale) { Engine::Current().clocks.timeScale = scale < 0 ? 0 : scale; }
long long Time::frameCount() { return C().frameCount; }
bool Time::inFixedTimeStep() { return C().inFixedStep; }

}  // namespace engine
