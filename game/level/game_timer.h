#pragma once

#include <optional>

#include "engine/core/component.h"

namespace game {

// Stopwatch in game time for hard mode and races: pauses, deaths and advertisements (time scale
// 0) do not count. All readings are whole milliseconds, cut toward zero. Held in double: game
// time since the start of the program grows without end, and a float of it loses milliseconds
// within the hour.
class GameTimer : public engine::Component {
 public:
  void StartStopwatch();
  void Stop();
  // Stops at a given game time (the goal's computed crossing, a revive's ghost sample).
  void SetEndTime(double endTime);
  int GetTime();
  int GetRunningTime();
  void Resume();
  void Reset();

  // Game seconds at which the running stopwatch would read zero; empty when never started.
  std::optional<double> startTime;
  // Elapsed seconds at the moment of stopping; empty while running or before any stop.
  std::optional<double> time;

 protected:
  void Start() override { StartStopwatch(); }
};

}  // namespace game
