#include "game/level/game_timer.h"

#include "engine/core/debug.h"
#include "engine/core/time.h"

namespace game {
namespace {

constexpr const char* kNotStarted = "Timer has not been started";
constexpr const char* kNotStopped = "Timer has not been stopped";

int ToMilliseconds(float seconds) { return static_cast<int>(seconds * 1000.0f); }

}  // namespace

void GameTimer::StartStopwatch() {
  startTime = engine::Time::time();
  time.reset();
}

void GameTimer::Stop() {
  if (startTime) {
    time = engine::Time::time() - *startTime;
    return;
  }
  engine::Debug::LogError(kNotStarted);
  time = -1.0f;
}

void GameTimer::SetEndTime(float endTime) {
  if (startTime) {
    time = endTime - *startTime;
    return;
  }
  engine::Debug::LogError(kNotStarted);
  time = -1.0f;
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
  return ToMilliseconds(engine::Time::time() - *startTime);
}

void GameTimer::Resume() {
  if (!time) {
    StartStopwatch();
    return;
  }
  startTime = engine::Time::time() - *time;
  time.reset();
}

void GameTimer::Reset() {
  startTime.reset();
  time.reset();
}

}  // namespace game
