#include "game/level/game_timer.h"

#include "engine/core/debug.h"
#include "engine/core/time.h"

namespace game {
namespace {

constexpr const char* kNotStarted = "Timer has not been started";
constexpr const char* kNotStopped = "Timer has not been stopped";

// Times on the physics steps are sums of 0.02 s, which binary fractions hold only nearly: a
// reading a hair under a whole millisecond is that millisecond.
constexpr double kRepresentationSlack = 1e-6;  // milliseconds

int ToMilliseconds(double seconds) {
  const double ms = seconds * 1000.0;
  return static_cast<int>(ms >= 0 ? ms + kRepresentationSlack : ms);
}

}  // namespace

void GameTimer::StartStopwatch() {
  startTime = engine::Time::timeAsDouble();
  time.reset();
}

void GameTimer::Stop() {
  if (startTime) {
    time = engine::Time::timeAsDouble() - *startTime;
    return;
  }
  engine::Debug::LogError(kNotStarted);
  time = -1.0;
}

void GameTimer::SetEndTime(double endTime) {
  if (startTime) {
    time = endTime - *startTime;
    return;
  }
  engine::Debug::LogError(kNotStarted);
  time = -1.0;
}

int GameTimer::GetTime() {
  if (!time) {
    engine::Debug::LogError(kNotStopped);
    return -1;
  }
  return ToMilliseconds(*time);
}

int GameTimer::GetRunningTime() {
  if (!startTime) {
    engine::Debug::LogError(kNotStarted);
    return -1;
  }
  if (time) return ToMilliseconds(*time);
  return ToMilliseconds(engine::Time::timeAsDouble() - *startTime);
}

void GameTimer::Resume() {
  if (!time) {
    StartStopwatch();
    return;
  }
  startTime = engine::Time::timeAsDouble() - *time;
  time.reset();
}

void GameTimer::Reset() {
  startTime.reset();
  time.reset();
}

}  // namespace game
