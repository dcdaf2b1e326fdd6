#pragma once

namespace game {

// Seconds accumulated since the last reset.
class TimeCounter {
 public:
  float timeCounted = 0;

  void AddTime(float seconds) { timeCounted += seconds; }
  // Strictly more than `seconds` counted.
  bool OlderThan(float seconds) const { return seconds < timeCounted; }
  void Reset() { timeCounted = 0; }
};

}  // namespace game
