#include "tools/level_solver/level_play.h"

#include "engine/physics/rigidbody2d.h"
#include "game/level/game_manager.h"
#include "game/player/player.h"

namespace level_tools {
namespace {

// The countdown and the scene loads come before the release; a level that is not released
// after this many seconds never will be.
constexpr int kMaxSecondsBeforeRelease = 30;
// A panel that has stood the game still this long waits for a tap that will never come: the
// replay's next tap falls later in game time, which no longer moves. Longer than any panel's
// own wait before it takes a tap.
constexpr int kFrozenSeconds = 5;

void Observe(LevelSession& session, const GoalDistance& distance, PlayOutcome& outcome) {
  game::Player* player = session.Player();
  if (!player || !player->rigidbody || player->dead) return;
  const engine::Vector2 position = player->rigidbody->position();
  outcome.lastSeen = position;
  const double d = distance ? distance(position) : 0;
  if (d < outcome.bestDistance) {
    outcome.bestDistance = d;
    outcome.bestDistanceSeconds = session.RunSeconds();
    outcome.furthest = position;
  }
}

bool Stopped(LevelSession& session, const PlayLimits& limits, PlayOutcome& outcome) {
  game::GameManager* manager = session.Manager();
  const double now = session.RunSeconds();
  outcome.endSeconds = now;
  if (manager && manager->deaths > outcome.deaths) {
    if (outcome.deaths == 0) {
      outcome.firstDeathSeconds = now;
      outcome.deathPosition = outcome.lastSeen;
    }
    outcome.deaths = manager->deaths;
    if (limits.stopAtFirstDeath) return true;
  }
  if (session.GoalReached()) {
    outcome.goal = true;
    outcome.timeMs = manager->lastFinishTime;
    return true;
  }
  if (now >= limits.maxSeconds) return true;
  return limits.stallSeconds > 0 && now - outcome.bestDistanceSeconds >= limits.stallSeconds;
}

}  // namespace

PlayOutcome Play(LevelSession& session, const PlayLimits& limits, const GoalDistance& distance) {
  PlayOutcome outcome;
  if (!session.Error().empty()) return outcome;
  const int framesBeforeRelease = kMaxSecondsBeforeRelease * session.Fps();
  for (int i = 0; i < framesBeforeRelease && !session.Released(); ++i) session.Frames(1);
  if (!session.Released()) return outcome;
  outcome.started = true;
  // A run frozen for good (a tutorial panel waiting for a tap that never comes: replay taps
  // follow game time, which stands still behind the panel) ends after as many frames as its
  // game seconds would take, and a little more.
  const long long maxFrames = static_cast<long long>((limits.maxSeconds + 10) * session.Fps());
  long long frames = 0;
  int stillFrames = 0;
  double lastSeconds = session.RunSeconds();
  do {
    session.Frames(1);
    Observe(session, distance, outcome);
    const double now = session.RunSeconds();
    stillFrames = now == lastSeconds ? stillFrames + 1 : 0;
    lastSeconds = now;
    if (stillFrames >= kFrozenSeconds * session.Fps() && !session.GoalReached()) {
      outcome.frozenSeconds = now;
      outcome.endSeconds = now;
      break;
    }
  } while (!Stopped(session, limits, outcome) && ++frames < maxFrames);
  outcome.coins = session.Coins();
  return outcome;
}

}  // namespace level_tools
