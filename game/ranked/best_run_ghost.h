#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/ranked/best_run_store.h"

namespace game {

class GameManager;
class Player;

// The player's own best run, racing beside them as a faint figure in hard mode and in races.
// Every physics step while the stopwatch runs it notes where the character is, at the step the
// stopwatch reads (so a death that starts the stopwatch again, a revive that rolls it back or a
// race level that resumes it overwrites what came after); a finished run that beats the kept
// one replaces it: per level in hard mode, per region in races. The kept run plays in step with
// the stopwatch, on the level it was on at that reading.
class BestRunGhost : public engine::Component {
 public:
  // The save key (a bool, true when unset) of the options' switch; off records and shows
  // nothing.
  static constexpr const char* kOptionKey = "BestRunGhost";
  // See-through, so it never reads as a second character.
  static constexpr engine::Color kTint{1, 1, 1, 0.35f};

  engine::Ref<Player> player;
  // The faint figure; made at start, in the world scene.
  engine::Ref<engine::SpriteRenderer> figure;

  static bool Enabled();
  // The run played beside the character now, or null.
  const BestRun* Shown() const;
  // The runs kept, read from the data folder at start.
  BestRunStore& Store() { return store; }

 protected:
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool Active() const;
  // Seconds the stopwatch reads while it runs; negative while it stands.
  double Running() const;
  std::string Key() const;
  void Finished();
  BestRun Recorded(int timeMs) const;
  void Place(const BestRun& run, double seconds);

  engine::Ref<GameManager> manager;
  BestRunStore store;
  std::vector<engine::Vector2> path;
  std::vector<int> levelOfStep;
  engine::EventToken finishedToken = 0;
};

}  // namespace game
