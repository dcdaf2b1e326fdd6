#include "tools/level_solver/level_play.h"

#include <algorithm>

#include "engine/physics/rigidbody2d.h"
#include "game/level/game_manager.h"
#include "game/player/player.h"
#include "game/player/speedmanager.h"

namespace level_tools {
namespace {

// The countdown and the scene loads come before the release; a level that is not released
// after this many seconds never will be.
constexpr int kMaxSecondsBeforeRelease = 30;
// A panel that has stood the game still this long waits for a tap that will never come: the
// replay's next tap falls later in game time, which no longer moves. Longer than any panel's
// own wait before it takes a tap.
constexpr int kFrozenSeconds = 5;

// Counts the character's turns at walls while a play runs, by the event its run controller
// raises: a bounce off a slope or a booster's push flips the velocity without being a turn.
class TurnCounter {
 public:
  explicit TurnCounter(int& counted) : turns(counted) {}
  ~TurnCounter() { Leave(); }
  TurnCounter(const TurnCounter&) = delete;
  TurnCounter& operator=(const TurnCounter&) = delete;

  // Follows the character's controller; a character built again gets a controller of its own.
  void Follow(game::Player& player) {
    game::Speedmanager* controller = player.speedManager.get();
    if (controller == heard.get()) return;
    Leave();
    heard = controller;
    if (controller) token = controller->Turned.Subscribe([this] { ++turns; });
  }

 private:
  void Leave() {
    if (game::Speedmanager* controller = heard.get()) controller->Turned.Unsubscribe(token);
    heard = nullptr;
  }

  int& turns;
  engine::Ref<game::Speedmanager> heard;
  engine::EventToken token = 0;
};

void Observe(LevelSession& session, const GoalDistance& distance, PlayOutcome& outcome,
             TurnCounter& turns) {
  game::Player* player = session.Player();
  if (!player) return;
  turns.Follow(*player);
  if (!player->rigidbody || player->dead) return;
  const engine::Vector2 position = player->rigidbody->position();
  outcome.lastSeen = position;
  outcome.lowestY = std::min(outcome.lowestY, double(position.y));
  outcome.highestY = std::max(outcome.highestY, double(position.y));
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
  TurnCounter turns(outcome.wallTurns);
  if (game::Player* player = session.Player()) turns.Follow(*player);
  do {
    session.Frames(1);
    Observe(session, distance, outcome, turns);
    if (limits.afterEachFrame) limits.afterEachFrame(session);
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
