#include "tools/level_solver/retime.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody2d.h"
#include "game/player/player.h"
#include "game/player/speedmanager.h"
#include "tools/level_solver/level_session.h"

namespace level_tools {
namespace {

// One frame a physics step, so that each sample is the state after one step.
constexpr int kStepFps = 50;
constexpr double kLongestRunSeconds = 120;
// A jump sets the vertical speed to the jump force (10); nothing else in a level rises as fast
// from below half of it in one step.
constexpr float kJumpSpeed = 9;
// Run seconds are sums of steps: a tap due at a step's time may read a hair after it.
constexpr double kTimeSlack = 1e-4;

struct Sample {
  double time = 0;  // run seconds
  float x = 0;
  float vy = 0;
  int direction = 1;
  bool dead = false;
};

struct Place {
  float x = 0;
  int direction = 1;
  double hold = 0;
};

LevelSession::Options Run(const std::string& level, const std::string& mode, const Taps& taps,
                          const std::string& base) {
  LevelSession::Options run;
  run.level = level;
  run.mode = mode;
  run.taps = taps;
  run.base = base;
  run.fps = kStepFps;
  return run;
}

// Calls `sample` after every frame of the run until it answers false, the goal is reached or
// the run has gone on too long.
template <typename Visit>
std::string Walk(LevelSession& session, Visit sample) {
  if (!session.Error().empty()) return session.Error();
  for (int frame = 0; frame < kStepFps * (kLongestRunSeconds + 10); ++frame) {
    session.Frames(1);
    if (!session.Released()) continue;
    const game::Player* player = session.Player();
    if (!player || !player->rigidbody || !player->speedManager) continue;
    Sample s;
    s.time = session.RunSeconds();
    s.x = player->gameObject().transform.position().x;
    s.vy = player->rigidbody->velocity().y;
    s.direction = player->speedManager->direction;
    s.dead = player->dead;
    if (!sample(s) || session.GoalReached()) break;
  }
  return {};
}

}  // namespace

RetimeResult RetimeForBase(const std::string& level, const std::string& mode, const Taps& taps,
                           const std::string& base) {
  RetimeResult result;
  std::vector<Sample> samples;
  {
    LevelSession session(Run(level, mode, taps, {}));
    result.error = Walk(session, [&](const Sample& s) {
      samples.push_back(s);
      return !s.dead;
    });
    if (!result.error.empty()) return result;
  }
  std::vector<Place> places;
  for (std::size_t i = 0; i < taps.size(); ++i) {
    const double press = taps[i].first;
    const double release = taps[i].second;
    // A tap jumps at once or, buffered, on the landing within its buffer time, and before the
    // next tap is pressed.
    const double next = i + 1 < taps.size() ? taps[i + 1].first : press + 1;
    std::optional<Place> place;
    for (std::size_t k = 1; k < samples.size(); ++k) {
      const Sample& before = samples[k - 1];
      if (samples[k].time + kTimeSlack < press) continue;
      if (!place) place = Place{before.x, before.direction, release - press};
      if (samples[k].time + kTimeSlack >= std::min(next, press + 1)) break;
      if (samples[k].vy > kJumpSpeed && before.vy < kJumpSpeed / 2) {
        place = Place{before.x, before.direction, std::max(release - before.time, 1.0 / 60)};
        break;
      }
    }
    if (!place) {
      result.error = "the first base's run ends before tap " + std::to_string(i + 1);
      return result;
    }
    places.push_back(*place);
  }
  for (std::size_t i = 0; i < places.size(); ++i) {
    const Place& place = places[i];
    const double after = result.taps.empty() ? 0 : result.taps.back().first + 0.05;
    std::optional<double> when;
    bool died = false;
    double lastTime = -1;
    LevelSession session(Run(level, mode, result.taps, base));
    result.error = Walk(session, [&](const Sample& s) {
      if (s.dead) died = true;
      if (died) return false;
      const bool reached = place.direction > 0 ? s.x >= place.x : s.x <= place.x;
      if (s.time >= after && s.direction == place.direction && reached) when = s.time;
      // A tutorial panel holds the run until a tap: this base met it a step away from where
      // the first base did, and the tap that closes it is due just after the step it froze on.
      if (s.time == lastTime && s.time >= after) when = s.time + 0.001;
      lastTime = s.time;
      return !when;
    });
    if (!result.error.empty()) return result;
    if (!when) {
      result.error = std::string("the ") + base + " base " + (died ? "dies" : "never comes") +
                     " before tap " + std::to_string(i + 1) + " at x " + std::to_string(place.x);
      return result;
    }
    const double press = std::ceil(*when * 1000) / 1000;
    result.taps.push_back({press, press + place.hold});
  }
  return result;
}

}  // namespace level_tools
