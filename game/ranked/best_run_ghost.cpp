/*
 * Records the character's path by stopwatch step and replays the best stored run against the same
 * stopwatch. FixedUpdate writes the path, Finished offers it to the store when a level ends, and
 * LateUpdate looks up the stored run and places the figure. Recording and playback both depend on
 * Active and Running, and both find their run through Key, so a run is shown only in the setting
 * it was recorded for.
 */
#include "game/ranked/best_run_ghost.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/core/save.h"
#include "game/level/game_manager.h"
#include "game/level/game_timer.h"
#include "game/level/level_manager.h"
#include "game/level/play_mode_switch.h"
#include "game/player/player.h"

namespace game {
namespace {

constexpr int kFigureOrder = 9;  // behind the character and the revive ghost

}  // namespace

bool BestRunGhost::Enabled() {
  return Save::GetBool(kOptionKey, true);
}

void BestRunGhost::Start() {
  engine::SceneObject* host = engine::SceneObject::Find("GameManager");
  manager = host ? host->GetComponent<GameManager>() : nullptr;
  // The menu's figures and the shop's preview are characters too, with no level to race.
  if (!manager || !Enabled()) return;
  // Loaded before the finish handler is subscribed, so a new run is compared with the stored ones.
  store.Load(engine::Application::PersistentDataPath());
  engine::SceneObject& object = engine::SceneObject::Create("BestRunGhost");
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.color = kTint;
  renderer.sortingOrder = kFigureOrder;
  figure = renderer;
  object.SetActive(false);
  finishedToken = manager->OnLevelFinished.Subscribe([this] { Finished(); });
}

// The character goes inactive at the goal: its ghost must not stand on where it was.
void BestRunGhost::OnDisable() {
  if (figure) figure->gameObject().SetActive(false);
}

void BestRunGhost::OnDestroy() {
  if (manager) manager->OnLevelFinished.Unsubscribe(finishedToken);
  // The figure was created without a parent, so it has to be destroyed here explicitly.
  if (figure) engine::SceneObject::Destroy(&figure->gameObject());
}

bool BestRunGhost::Active() const {
  // Start makes the figure only when the option is on, so a null figure also turns recording off.
  // The option is read just once, at Start.
  return manager && figure && (manager->racingMode || PlayModeSwitch::IsHardMode());
}

double BestRunGhost::Running() const {
  const GameTimer* timer = manager ? manager->gameTimer.get() : nullptr;
  // Returns -1 without a timer, before a start time is set, and once the timer holds a final time.
  if (!timer || !timer->startTime || timer->time) return -1;
  return engine::Time::timeAsDouble() - *timer->startTime;
}

std::string BestRunGhost::Key() const {
  const LevelManager* levels = manager ? manager->levelManager.get() : nullptr;
  if (!levels) return {};
  return manager->racingMode ? levels->GetCurrentRegionKey() : manager->currentLevelKey;
}

void BestRunGhost::FixedUpdate() {
  const double seconds = Running();
  if (!Active() || seconds < 0 || !player || player->dead) return;
  // Rounded to the nearest step, so small floating-point errors do not shift an entry: with 0.02 s
  // steps, 0.0599 s is step 3.
  const auto step = static_cast<std::size_t>(std::lround(seconds / engine::Time::kFixedStep));
  const engine::Vector3 at = player->spriteRenderer ? player->spriteRenderer->transform().position()
                                                    : player->transform().position();
  const engine::Vector2 here{at.x, at.y};
  // Steps the stopwatch jumped over (a race level resumes it) hold the first position after.
  path.resize(step, here);
  // Resized and appended exactly like path, so one index serves both. If 100 entries exist and the
  // stopwatch reads step 60, both are cut to 60 and end at 61.
  levelOfStep.resize(step, LevelManager::currentLevelNumber);
  path.push_back(here);
  levelOfStep.push_back(LevelManager::currentLevelNumber);
}

BestRun BestRunGhost::Recorded(int timeMs) const {
  BestRun run;
  run.timeMs = timeMs;
  run.path = path;
  // Stores a level only where it changes, with its first step: levels 3, 3, 3, 4, 4 become (0, 3)
  // and (3, 4).
  for (std::size_t i = 0; i < levelOfStep.size(); ++i) {
    if (i == 0 || levelOfStep[i] != levelOfStep[i - 1]) {
      run.levels.emplace_back(static_cast<int>(i), levelOfStep[i]);
    }
  }
  return run;
}

void BestRunGhost::Finished() {
  if (!Active() || manager->lastFinishTime <= 0) return;
  const LevelManager* levels = manager->levelManager.get();
  // A race is kept whole, at its end; its levels are not runs of their own.
  if (manager->racingMode && levels && !levels->IsLastLevelInRegion()) return;
  if (levels && levels->PlaysMapFile()) return;
  // The file is written only when the store accepts the run.
  if (store.Offer(Key(), Recorded(manager->lastFinishTime))) store.Save();
}

const BestRun* BestRunGhost::Shown() const {
  return Active() ? store.Find(Key()) : nullptr;
}

void BestRunGhost::LateUpdate() {
  if (!figure) return;
  const BestRun* run = Shown();
  const double seconds = Running();
  if (!run || seconds < 0) {
    figure->gameObject().SetActive(false);
    return;
  }
  Place(*run, seconds);
}

void BestRunGhost::Place(const BestRun& run, double seconds) {
  const double at = seconds / engine::Time::kFixedStep;
  const auto step = static_cast<std::size_t>(at);
  // Both neighbouring entries must exist and lie on the current level. Otherwise the figure would
  // glide between positions from two different levels, or read past the end of the path.
  const bool here = step + 1 < run.path.size() &&
                    run.LevelAt(step) == LevelManager::currentLevelNumber &&
                    run.LevelAt(step + 1) == LevelManager::currentLevelNumber;
  figure->gameObject().SetActive(here);
  if (!here) return;
  const engine::Vector2 from = run.path[step], to = run.path[step + 1];
  // The fraction of a step blends the two entries: with 0.02 s steps, 0.05 s gives 2.5, halfway
  // between entries 2 and 3.
  const engine::Vector2 p = engine::Vector2::Lerp(from, to, static_cast<float>(at - step));
  figure->transform().SetPosition({p.x, p.y, 0});
  if (player && player->spriteRenderer) {
    // The path holds positions only, so the figure borrows the character's present sprite and
    // size.
    figure->sprite = player->spriteRenderer->sprite;
    const engine::Vector3 scale = player->spriteRenderer->transform().lossyScale();
    // Faces the way the run went at that moment, not the way the character faces now.
    const float facing = to.x < from.x ? -1.0f : (to.x > from.x ? 1.0f : (scale.x < 0 ? -1 : 1));
    figure->transform().SetLocalScale({std::abs(scale.x) * facing, std::abs(scale.y), 1});
  }
}

}  // namespace game
