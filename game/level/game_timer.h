#pragma once

#include <optional>

#include "engine/core/component.h"

namespace game {

// Stopwatch in game time for hard mode and races: pauses, deaths and advertisements (time scale
// 0) do not count. All readings are whole milliseconds, cut toward zero.
class GameTimer : public engine::Component {
 public:
  void StartStopwatch();
  void Stop();
  // Stops at a given game time (the goal's computed crossing, a revive's ghost sample).
  void SetEndTime(float endTime);
  int GetTime();
  int GetRunningTime();
  void Resume();
  void Reset();

  // Game seconds at which the running stopwatch would read zero; empty when never started.
  std::optional<float> startTime;
  // Elapsed seconds at the moment of stopping; empty while running or before any stop.
  std::optional<float> time;

 protected:
  void Start() override { StartStopwatch(); }
};

}  // namespace game
