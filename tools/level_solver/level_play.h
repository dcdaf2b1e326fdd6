#pragma once

#include <functional>

#include "engine/core/math.h"
#include "tools/level_solver/level_session.h"

namespace level_tools {

// When a played level stops short of its goal. Times are game seconds after the first release.
struct PlayLimits {
  double maxSeconds = 120;
  bool stopAtFirstDeath = false;
  // Stop once the character has come no closer to the goal for this long; 0 never.
  double stallSeconds = 0;
  // Called after every frame of the run, to watch it.
  std::function<void(LevelSession&)> afterEachFrame;
};

struct PlayOutcome {
  bool started = false;  // the level loaded and the run was released
  bool goal = false;
  int timeMs = -1;  // the game's finishing time, -1 without the goal
  int deaths = 0;
  int coins = 0;  // taken by the end of the run
  double firstDeathSeconds = -1;
  double endSeconds = 0;  // when the run stopped
  // The closest the character came to the goal, by the distance the caller measures, and when.
  double bestDistance = 1e30;
  double bestDistanceSeconds = 0;
  engine::Vector2 furthest;       // where it was then
  engine::Vector2 lastSeen;       // the character's last position alive
  engine::Vector2 deathPosition;  // where it was last seen before the first death
  int wallTurns = 0;              // the turns at walls the character made, as the game counts them
  // The character's lowest and highest height alive over the run; highest < lowest before the
  // release.
  double lowestY = 1e30;
  double highestY = -1e30;
  // When the game stopped for good: a tutorial panel froze it and no tap came to close it. A tap
  // due before the frozen frame would have ended is played at once, so the tap that closes the
  // panel falls at this moment; -1 while the game ran on.
  double frozenSeconds = -1;
};

using GoalDistance = std::function<double(engine::Vector2 position)>;

// Runs frames of `session` until the goal, the limits or the level failing to start.
PlayOutcome Play(LevelSession& session, const PlayLimits& limits, const GoalDistance& distance);

}  // namespace level_tools
