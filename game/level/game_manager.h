#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "game/level/play_mode.h"

namespace game {

class CameraFollow;
class DeathParticlePool;
class GameTime;
class GameTimer;
class GhostMenu;
class PlayerGhost;
class RankedMenu;
class Goal;
class IngameCanvas;
class LevelManager;
class Player;

// Runs the play of levels inside a world scene: builds the character, wires the world-wide
// callback lists once, and for every (re)load instantiates the level as its own child, wires its
// goal and records results; a retry keeps the level's standing layers (see StandingLayers). Its
// Start must run before the catalogue's.
class GameManager : public engine::Component {
 public:
  // The run is let go at a fixed physics step this long after its countdown's end (room for the
  // frame that ends the countdown to come late, down to ten frames a second); see ReleaseOnStep.
  static constexpr double kReleaseDelay = 0.1;

  engine::Ref<LevelManager> levelManager;
  engine::Ref<Player> player;
  engine::Ref<CameraFollow> cameraFollow;
  engine::Ref<GameTimer> gameTimer;
  engine::Ref<GameTime> gameTime;
  engine::Ref<DeathParticlePool> deathParticlePool;
  engine::Ref<IngameCanvas> ingameCanvas;
  engine::Ref<GhostMenu> ghostMenu;
  engine::Ref<Goal> goal;
  // Restarts the current attempt.
  engine::Event<> Reset;
  engine::Template levelTemplate;
  bool racingMode = false;
  int revived = 0;
  // The level was rebuilt for another try (a death or the retry button): its countdown runs
  // quick, while a level's first countdown counts at full length for the player to read it.
  bool retrying = false;
  std::string currentLevelKey = "empty";

  void InitLevel(const engine::Template& newLevelTemplate);
  void ReloadLevel();

  // 0 not cleared, 1 easy, 2 hard; any other stored number reads 0.
  static int GetClearedAs(const std::string& key);
  // Never lowers the stored value.
  static void SetClearedAs(const std::string& key, PlayMode playMode);
  static int GetHighscore(const std::string& key);
  static void SetHighscore(const std::string& key, int time);

  // Deaths and finished runs of the attempt since the scene started; the headless summary reads
  // them.
  int deaths = 0;
  int lastFinishTime = -1;
  engine::Event<> OnLevelFinished;

 protected:
  void Start() override;

 private:
  void ConnectHost();
  void WireWorld();
  void WireDeath();
  void WireGhostMenu();
  void WireReset();
  void WireButtons();
  void ReviveDecision();
  void NoReviveReload();
  void ReviveResume();
  PlayerGhost* Ghost() const;
  RankedMenu* RacePanel() const;
  void WireRacePanel();
  // The region's leaderboard: world number, "_", region number.
  std::string GetLeaderboardID() const;
  void StartCountdown();
  engine::Routine CountdownAfterConsent();
  void AttemptStart();
  // Cleared in easy mode, or a map played from a file.
  bool HardModeOpen() const;
  engine::Routine ReleaseOnStep();
  void Release();
  double ReleaseLead() const;
  void SetPlayModeForLevel();
  void WireGoal();
  void GoalTail();
  void SetLevelAsFinished(const std::string& key);
  void UpdateLoadNextLevelButtons();
  void WriteScoreToMenu();
  void TriggerAchievement();
  void FollowPlayer();
  void LoadMenu();
  void CheckPlayModeToggle();
  engine::Routine ReloadAfterShake();
  void LevelAnalytics(const char* event);
  // The last physics step before this attempt's countdown began, and the release waiting for
  // its step (see ReleaseOnStep).
  double countdownFrom = 0;
  float countdownPace = 1;  // the running countdown's (see CountdownDrawer::StartCountdown)
  engine::Coroutine pendingRelease;
  void CustomLevelEvent(const char* name, bool withTime);
};

}  // namespace game
