/*
 * Carries a level from loading through countdown, play, and death or goal to the next attempt.
 * Start gets the player and subscribes handlers to the player, ghost menu, buttons and Reset;
 * after that, events carry the control. InitLevel swaps the level below this object, Reset puts
 * player, camera and panels back and starts the countdown, and Release lets the run go on a
 * physics step. A death leads to ReviveDecision, which offers a revive or reloads, and a goal
 * leads to GoalTail, which shows the result or loads the next level.
 */
#include "game/level/game_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/audio/feedback_hooks.h"
#include "game/audio/sound_hooks.h"
#include "game/core/activation.h"
#include "game/core/helper.h"
#include "game/core/save.h"
#include "game/economy/sugar_management.h"
#include "game/level/countdown_drawer.h"
#include "game/level/game_time.h"
#include "game/level/game_timer.h"
#include "game/level/goal.h"
#include "game/level/goal_menu.h"
#include "game/level/ingame_canvas.h"
#include "game/level/level_height_band.h"
#include "game/level/level_loader.h"
#include "game/level/level_manager.h"
#include "game/level/pause_menu.h"
#include "game/level/play_mode_switch.h"
#include "game/level/play_mode_toggle.h"
#include "game/level/standing_layers.h"
#include "game/player/camera_follow.h"
#include "game/player/death_particle_pool.h"
#include "game/player/jumpmanager_dash.h"
#include "game/player/player.h"
#include "game/player/playerfactory.h"
#include "game/ranked/ghost_menu.h"
#include "game/ranked/player_ghost.h"
#include "game/ranked/ranked_menu.h"
#include "game/core/missing_piece.h"
#include "game/ranked/race_manager.h"
#include "game/services/achievement.h"
#include "game/services/analytics_data.h"
#include "game/services/consent_panel.h"
#include "platform/analytics/analytics_service.h"

namespace game {
namespace {

constexpr int kMenuScene = 1;
// The running time must exceed this for a revive to be offered: a death at 1000 ms gets none, one
// at 1001 ms may.
constexpr int kReviveMinimumMs = 1000;
// Real seconds between the choice to revive and the start of its countdown.
constexpr float kReviveCountdownDelay = 0.5f;
// A retry's countdown runs this many times faster than a level's first: 0.3 s a number and "Go!"
// after 0.9 s, so that with the death shake and the release's step control is back within
// 1.5 s of a death.
constexpr float kRetryCountdownPace = 8.0f / 3.0f;
// Finishing the last level of this world enables hard mode, see SetLevelAsFinished.
constexpr int kHardModeWorld = 3;

PlayMode Mode() { return PlayModeSwitch::playMode; }
std::string ModeName() { return PlayModeName(Mode()); }

// Pause menu, goal menu and the toggle are optional parts of a canvas; every call goes through
// these so an unset panel is simply skipped.
PauseMenu* Pause(const engine::Ref<IngameCanvas>& c) { return c ? c->pauseMenu.get() : nullptr; }
GoalMenu* GoalPanel(const engine::Ref<IngameCanvas>& c) { return c ? c->goalMenu.get() : nullptr; }
PlayModeToggle* Toggle(const engine::Ref<IngameCanvas>& c) {
  return c ? c->playModeToggle.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- stored results

int GameManager::GetClearedAs(const std::string& key) {
  // A stored value outside 0 to 2 reads as 0, which HardModeOpen takes as not cleared.
  const int value = Save::GetInt(key, 0);
  return value >= 0 && value <= 2 ? value : 0;
}

void GameManager::SetClearedAs(const std::string& key, PlayMode playMode) {
  const int value = static_cast<int>(playMode);
  // The stored value only rises: with 2 saved, finishing again with a mode of value 1 leaves the
  // 2.
  if (value > GetClearedAs(key)) Save::SetInt(key, value);
}

// 0 means that no time is stored yet; SetLevelAsFinished relies on this.
int GameManager::GetHighscore(const std::string& key) { return Save::GetInt(key + "-time", 0); }

// Overwrites without comparing, so the caller has to check first that the time is an improvement.
void GameManager::SetHighscore(const std::string& key, int time) {
  Save::SetInt(key + "-time", time);
}

// ---------------------------------------------------------------- start-up

void GameManager::Start() {
  if (!player) engine::SceneManager::SetActiveScene(gameObject().scene());
  racingMode = RaceManager::instance && RaceManager::instance->racingMode;
  // Without a factory, a player that was set beforehand is kept. This has to precede WireWorld,
  // whose death handlers are subscribed on the player.
  if (Playerfactory* factory = Playerfactory::instance.get()) player = factory->BuildPlayer();
  if (player) {
    if (deathParticlePool) deathParticlePool->player = &player->gameObject();
    if (cameraFollow) {
      cameraFollow->player = &player->gameObject();
      cameraFollow->playerScript = player;
    }
  }
  ConnectHost();
  WireWorld();
  platform::Analytics::Current().CustomEvent(
      "Character_Used", {{"type", Playerfactory::GetBaseType()}, {"mode", ModeName()}});
  CheckPlayModeToggle();
}

void GameManager::ConnectHost() {
  if (!levelManager) return;
  // The callbacks live in the level manager, so they hold a Ref and test it on each call rather
  // than using a bare this.
  engine::Ref<GameManager> self(this);
  levelManager->gameManager.InitLevel = [self](const engine::Template& t) {
    if (self) self->InitLevel(t);
  };
  levelManager->gameManager.Reset = [self] {
    if (self) self->Reset.Invoke();
  };
}

// Runs once, from Start: a second call would subscribe every handler again. The goal is not wired
// here, since each load brings a new one.
void GameManager::WireWorld() {
  WireDeath();
  WireGhostMenu();
  WireReset();
  WireButtons();
}

// Stops the clock, the stopwatch and the player first; the decision about a revive is subscribed
// last, as it reads the stopped timer and may go straight on to the reload.
void GameManager::WireDeath() {
  if (!player) return;
  player->PlayerDeath.Subscribe([this] { if (PauseMenu* p = Pause(ingameCanvas)) p->deactivate(); });
  player->PlayerDeath.Subscribe([this] { if (gameTime) gameTime->Pause(); });
  player->PlayerDeath.Subscribe([this] { if (gameTimer) gameTimer->Stop(); });
  player->PlayerDeath.Subscribe([this] { player->Freeze(); });
  player->PlayerDeath.Subscribe([] { MusicHooks::FadeOut(); });
  player->PlayerDeath.Subscribe([this] {
    ++deaths;
    ReviveDecision();
  });
  // The cast gives null for any other kind of jump manager, and then no dash shake is wired.
  if (auto* dash = dynamic_cast<JumpmanagerDash*>(player->jumpManager.get())) {
    dash->OnDash.Subscribe([this] { if (cameraFollow) cameraFollow->playerTeleportShake(); });
  }
}

void GameManager::WireGhostMenu() {
  if (!ghostMenu) return;
  // ReviveDecision also raises this event directly when no revive can be offered, so these
  // handlers must not assume that the menu was shown.
  auto& none = ghostMenu->OnNoRevive;
  none.Subscribe([this] { AdTimeHooks::LogTimeWithoutAd(gameTimer ? gameTimer->GetRunningTime() : 0); });
  // The death handlers paused the game time. It resumes before the shake below, because
  // ReloadLevel waits for a shake only while time runs.
  none.Subscribe([this] { if (gameTime) gameTime->Resume(); });
  none.Subscribe([this] { if (ingameCanvas) ingameCanvas->HideTime(); });
  none.Subscribe([this] { if (deathParticlePool) deathParticlePool->SpawnParticlesFromPool(); });
  none.Subscribe([] { VibrationHooks::Vibrate("Death"); });
  // The camera may still follow the ghost's shine, set in ReviveDecision.
  none.Subscribe([this] { FollowPlayer(); });
  none.Subscribe([this] { if (player) player->Deactivate(); });
  none.Subscribe([this] {
    if (cameraFollow) {
      // The reload is handed to the shake as its callback; without a camera it is called directly,
      // so the next attempt does not depend on one.
      cameraFollow->playerDeathShake([this] { NoReviveReload(); });
    } else {
      NoReviveReload();
    }
  });
  none.Subscribe([this] { LevelAnalytics("level_fail"); });

  auto& revive = ghostMenu->OnRevive;
  revive.Subscribe([this] {
    if (PlayerGhost* ghost = Ghost(); ghost && gameTimer) gameTimer->SetEndTime(ghost->GetGhostTime());
  });
  revive.Subscribe([this] { if (gameTime) gameTime->Resume(); });
  revive.Subscribe([this] { FollowPlayer(); });
  revive.Subscribe([this] { if (PlayerGhost* ghost = Ghost()) ghost->GhostRespawn(); });
  // A revive goes on with the same attempt: the countdown ends in ReviveResume instead of
  // AttemptStart, so the level is not reloaded and the stopwatch resumes instead of starting anew.
  // The pace is left at its default of 1.
  revive.Subscribe([this] {
    StartCoroutine(Helper::DoLaterRealtime(
        [this] {
          if (ingameCanvas && ingameCanvas->countdownDrawer) {
            ingameCanvas->countdownDrawer->StartCountdown([this] { ReviveResume(); });
          } else {
            ReviveResume();
          }
        },
        kReviveCountdownDelay));
  });
}

// Puts everything back for a new attempt. Callers in this class call ReloadLevel before they
// invoke Reset, and the countdown is subscribed last, after player, camera and panels have been
// handled.
void GameManager::WireReset() {
  Reset.Subscribe([this] { if (PauseMenu* p = Pause(ingameCanvas)) p->deactivate(); });
  Reset.Subscribe([this] { if (ingameCanvas) ingameCanvas->HideTime(); });
  Reset.Subscribe([this] { if (gameTime) gameTime->Resume(); });
  Reset.Subscribe([this] { if (player) player->Respawn(); });
  Reset.Subscribe([this] { if (cameraFollow) cameraFollow->Reset(); });
  Reset.Subscribe([this] { if (GoalMenu* g = GoalPanel(ingameCanvas)) g->deactivate(); });
  // A new attempt may be offered a revive again.
  Reset.Subscribe([this] { revived = 0; });
  Reset.Subscribe([this] {
    if (GDPRPanel::Waiting()) {
      StartCoroutine(CountdownAfterConsent());
    } else {
      StartCountdown();
    }
  });
}

void GameManager::StartCountdown() {
  // A release still waiting from an earlier countdown would otherwise free the player in the
  // middle of this one.
  StopCoroutine(pendingRelease);
  // ReleaseOnStep adds its lead to this moment, so it is taken here, when the countdown begins,
  // and not when it ends.
  countdownFrom = engine::Time::fixedTimeAsDouble();
  countdownPace = retrying ? kRetryCountdownPace : 1.0f;
  // The flag serves one countdown only; the next level, loaded without ReloadLevel, starts at
  // normal pace again.
  retrying = false;
  if (ingameCanvas && ingameCanvas->countdownDrawer) {
    ingameCanvas->countdownDrawer->StartCountdown([this] { AttemptStart(); }, countdownPace);
  } else {
    AttemptStart();
  }
}

// The first launch opens level 1 under the consent dialog; the run waits for the answer
// instead of playing, unseen, into its first tutorial.
engine::Routine GameManager::CountdownAfterConsent() {
  co_await engine::WaitUntil([] { return !GDPRPanel::Waiting(); });
  StartCountdown();
}

void GameManager::WireButtons() {
  PauseMenu* pause = Pause(ingameCanvas);
  GoalMenu* goalPanel = GoalPanel(ingameCanvas);
  // A race is run level by level, so skipping ahead from the pause menu is blocked and the button
  // is dimmed to an alpha of about 0.39.
  if (pause && racingMode && pause->NextLevelButton) {
    pause->NextLevelButton->SetInteractable(false);
    if (auto* image = pause->NextLevelButton->GetComponent<engine::Image>()) {
      image->color = {1, 1, 1, 100.0f / 255.0f};
    }
  }
  // The order matters: ReloadLevel sets retrying, which the countdown started by Reset reads to
  // choose the quick pace.
  auto restart = [this] {
    ReloadLevel();
    Reset.Invoke();
  };
  if (pause) {
    if (pause->ExitMenuButton) {
      pause->ExitMenuButton->onClick.Subscribe([this] {
        LoadMenu();
        if (gameTime) gameTime->Resume();
      });
    }
    if (pause->PauseButton) {
      pause->PauseButton->onClick.Subscribe([this] {
        MusicHooks::Pause();
        if (gameTime) gameTime->Pause();
      });
    }
    if (pause->ResumeButton) {
      pause->ResumeButton->onClick.Subscribe([this] {
        MusicHooks::FadeIn();
        if (gameTime) gameTime->Resume();
      });
    }
    if (pause->RetryButton) {
      pause->RetryButton->onClick.Subscribe([this, restart] {
        // A retry in a race starts the whole region again, as the race panel's retry does.
        if (RankedMenu* panel = RacePanel(); racingMode && panel && panel->RetryButton) {
          panel->RetryButton->onClick.Invoke();
          return;
        }
        AdTimeHooks::LogTimeWithoutAd(gameTimer ? gameTimer->GetRunningTime() : 0);
        restart();
      });
    }
  }
  // No Reset here: the level manager takes over and reaches this object again through the
  // callbacks set in ConnectHost.
  auto nextLevel = [this] {
    if (deathParticlePool) deathParticlePool->Clear();
    if (player) player->Deactivate();
    if (levelManager) levelManager->loadNextLevel();
  };
  for (engine::Button* button : {pause ? pause->NextLevelButton.get() : nullptr,
                                 goalPanel ? goalPanel->NextLevelButton.get() : nullptr}) {
    if (!button) continue;
    // Listeners added earlier are dropped, so that a press runs nextLevel alone and loads one
    // level, not two.
    button->onClick.RemoveAllListeners();
    button->onClick.Subscribe(nextLevel);
  }
  if (goalPanel) {
    auto retryWithAnalytics = [this, restart] {
      restart();
      CustomLevelEvent("levelRetry", false);
    };
    if (goalPanel->retryButton) goalPanel->retryButton->onClick.Subscribe(retryWithAnalytics);
    // This button restarts the level just as the retry button does, with the same "levelRetry"
    // event.
    if (goalPanel->getSugarButton) goalPanel->getSugarButton->onClick.Subscribe(retryWithAnalytics);
    if (goalPanel->leaveButton) goalPanel->leaveButton->onClick.Subscribe([this] { LoadMenu(); });
  }
  WireRacePanel();
  // A change of mode restarts the level, so an attempt is played in one mode from start to end.
  if (PlayModeToggle* toggle = Toggle(ingameCanvas)) toggle->onModeChange.Subscribe(restart);
  if (ingameCanvas) {
    // The canvas gets a function to call for its time display; both references are tested at each
    // call, not only now.
    ingameCanvas->UpdateTime = [this] {
      if (ingameCanvas && gameTimer) ingameCanvas->WriteTime(gameTimer->GetRunningTime());
    };
  }
}

// ---------------------------------------------------------------- the road of an attempt

void GameManager::ReviveDecision() {
  // Offers at most one revive per attempt. Example: a death at 5000 ms with an ad ready sets
  // revived to 1 and shows the menu; a second death after the revive finds the 1, clears it and
  // takes the path without a revive.
  const int running = gameTimer ? gameTimer->GetRunningTime() : 0;
  if (ghostMenu && running > kReviveMinimumMs && ghostMenu->IsAdReady() && revived == 0) {
    revived = 1;
    if (PlayModeToggle* toggle = Toggle(ingameCanvas)) toggle->CheckActive(false);
    ghostMenu->Show();
    if (PlayerGhost* ghost = Ghost()) {
      ghost->ShowGhost(ghostMenu->askTime);
      // While the player decides, the camera follows the ghost's shine; both outcomes set it back
      // through FollowPlayer.
      if (cameraFollow && ghost->ghostShine) cameraFollow->player = ghost->ghostShine;
    }
    return;
  }
  revived = 0;
  if (ghostMenu) {
    ghostMenu->OnNoRevive.Invoke();
  } else {
    NoReviveReload();
  }
}

// The canvas holds the panel's scene object, so the component is looked up on each call; null when
// the canvas, the object or the component is absent.
RankedMenu* GameManager::RacePanel() const {
  return ingameCanvas && ingameCanvas->rankedMenu
             ? ingameCanvas->rankedMenu->GetComponent<RankedMenu>()
             : nullptr;
}

std::string GameManager::GetLeaderboardID() const {
  const int world = levelManager ? levelManager->world : 0;
  // World 2 and region 3 give "2_3"; without a level manager the world part is 0.
  return std::to_string(world) + "_" + std::to_string(LevelManager::currentRegionNumber);
}

void GameManager::WireRacePanel() {
  RankedMenu* panel = RacePanel();
  if (!panel) return;
  if (panel->RetryButton) {
    panel->RetryButton->onClick.Subscribe([this] {
      if (deathParticlePool) deathParticlePool->Clear();
      // Race time adds up over the levels of a region, so going back to the region's first level
      // has to clear it.
      if (gameTimer) gameTimer->Reset();
      if (RankedMenu* p = RacePanel()) p->deactivate();
      if (levelManager) levelManager->loadFirstRegionLevel(LevelManager::currentRegionNumber);
      CustomLevelEvent("levelRetry", false);
    });
  }
  if (panel->LeaveButton) panel->LeaveButton->onClick.Subscribe([this] { LoadMenu(); });
}

// Null without a player, or when its playerGhost is no PlayerGhost; callers have to test the
// result.
PlayerGhost* GameManager::Ghost() const {
  return player ? dynamic_cast<PlayerGhost*>(player->playerGhost.get()) : nullptr;
}

void GameManager::NoReviveReload() {
  // As with the restart of the buttons, the reload comes first so that Reset counts down at the
  // retry pace.
  ReloadLevel();
  Reset.Invoke();
  CheckPlayModeToggle();
  platform::Analytics::Current().CustomEvent("norevive", {});
}

// Continues the attempt after a revive. Unlike Release it runs straight from the countdown's end,
// without waiting for a computed physics step, and it reports "revive" instead of another level
// start.
void GameManager::ReviveResume() {
  MusicHooks::FadeIn();
  if (player) player->UnFreeze();
  if (PlayerGhost* ghost = Ghost()) ghost->SetLastGhostSpawn();
  VibrationHooks::Vibrate("Spawn");
  if (gameTimer) gameTimer->Resume();
  if (PauseMenu* p = Pause(ingameCanvas)) p->hideMenu();
  CheckPlayModeToggle();
  CustomLevelEvent("revive", true);
}

void GameManager::AttemptStart() {
  // Keeps at most one release waiting.
  StopCoroutine(pendingRelease);
  pendingRelease = StartCoroutine(ReleaseOnStep());
}

// The countdown counts real time and ends on some frame; the run is let go at a fixed physics
// step after the countdown began instead, a little after its end. So the character's first step,
// the stopwatch, the replay's tap times and the saws (which count steps since the level was
// built, in the same frame as the countdown began) all meet alike, whatever the frame rate and
// however long the game ran before the level.
engine::Routine GameManager::ReleaseOnStep() {
  const double at = countdownFrom + ReleaseLead();
  // Absorbs rounding in the fixed time: a step at 1.9999999 counts as having reached 2.0 instead
  // of costing one more step.
  constexpr double kSlack = 1e-6;
  // The wait comes before the test, so the release falls on a physics step even when the target
  // time has already passed.
  do {
    co_await engine::WaitForFixedUpdate();
  } while (engine::Time::fixedTimeAsDouble() + kSlack < at);
  // Emptied before Release, so that a later StopCoroutine on this handle does not reach the
  // routine that is just finishing.
  pendingRelease = {};
  Release();
}

// Gives the time from the countdown's start to the release, rounded up to whole physics steps. The
// countdown part has to match the wait in CountdownDrawer::Countdown, including its pace, or the
// run would start out of time with the picture.
double GameManager::ReleaseLead() const {
  double countdown = 0;
  if (ingameCanvas && ingameCanvas->countdownDrawer) {
    const CountdownDrawer& drawer = *ingameCanvas->countdownDrawer;
    countdown =
        std::max(0.0f, drawer.countdownAnimation.length() - drawer.animationCutoff) / countdownPace;
  }
  const double step = engine::Time::kFixedStep;
  // If a step were 0.02 s, a sum of 1.01 s would be 50.5 steps and give 51, or 1.02 s. The small
  // subtraction keeps a sum that is 50 steps but for rounding noise from becoming 51.
  return std::ceil((countdown + kReleaseDelay) / step - 1e-9) * step;
}

void GameManager::Release() {
  // Scripted taps count from the moment the first countdown releases the run.
  if (auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>();
      input && input->OriginPending()) {
    input->SetOrigin(engine::Time::timeAsDouble());
  }
  MusicHooks::FadeIn();
  if (PauseMenu* p = Pause(ingameCanvas)) p->hideMenu();
  if (player) player->UnFreeze();
  VibrationHooks::Vibrate("Spawn");
  if (gameTimer) {
    // From the second level of a race on, the stopwatch continues, so the time covers the whole
    // region; the first level, and each attempt outside a race, starts it from the beginning.
    if (racingMode && LevelManager::currentLevelNumber != 1) {
      gameTimer->Resume();
    } else {
      gameTimer->StartStopwatch();
    }
  }
  if (ingameCanvas) {
    if (PlayModeSwitch::IsHardMode()) {
      ingameCanvas->ShowTime();
    } else {
      ingameCanvas->HideTime();
    }
  }
  // Sent at the release and not at loading, so each attempt counts as a start, while a revive does
  // not.
  LevelAnalytics("level_start");
}

// ---------------------------------------------------------------- loading a level

void GameManager::InitLevel(const engine::Template& newLevelTemplate) {
  // A release left from the previous level must not free the player in the new one.
  StopCoroutine(pendingRelease);
  // A retry of the level keeps what no run changes; another level starts from nothing.
  const bool retry = newLevelTemplate.SameAs(levelTemplate) && gameObject().childCount() > 0;
  // Made while the old level still exists, and kept in scope until the new one has been
  // instantiated.
  StandingLayers::Offer standing(retry ? &gameObject().GetChild(0) : nullptr);
  // Must follow the SameAs test, which would otherwise compare the template with itself. On a
  // retry, ReloadLevel passes this very member.
  levelTemplate = newLevelTemplate;
  while (gameObject().childCount() > 0) engine::SceneObject::DestroyImmediate(&gameObject().GetChild(0));
  // Comes before the level is instantiated, so that it is built under the mode it will be played
  // in.
  SetPlayModeForLevel();
  engine::SceneObject& level = levelTemplate.Instantiate(&gameObject());
  currentLevelKey = levelManager ? levelManager->GetCurrentLevelKey() : "empty";
  if (engine::SceneObject* goalObject = level.FindChild("Goal")) goal = goalObject->GetComponent<Goal>();
  // The spawn point is copied to the player at every load; a level without a "Spawn" child leaves
  // the previous position in place.
  if (engine::SceneObject* spawn = level.FindChild("Spawn"); spawn && player) {
    player->spawnPosition = spawn->transform.position();
  }
  if (const auto* band = level.GetComponent<LevelHeightBand>()) {
    band->ApplyTo(player.get(), cameraFollow.get());
  }
  // Has to come after the instantiation, since the boundaries sought are those of the new level.
  if (cameraFollow) cameraFollow->LookForBoundaries();
  WireGoal();
  if (ingameCanvas && levelManager && levelManager->PlaysMapFile()) {
    ingameCanvas->WriteLevelText(levelManager->mapName);
  } else if (ingameCanvas && levelManager) {
    ingameCanvas->WriteLevelText(levelManager->world, levelManager->GetTotalLevel());
  }
  UpdateLoadNextLevelButtons();
}

bool GameManager::HardModeOpen() const {
  if (!levelManager) return false;
  // A level being made is tried in both modes.
  return levelManager->PlaysMapFile() || GetClearedAs(levelManager->GetCurrentLevelKey()) > 0;
}

// Falls back to easy when hard mode is not open for the level. If the toggle still stands on hard,
// it is moved to easy and the method returns before CheckActive; otherwise the toggle is told
// whether the level is open.
void GameManager::SetPlayModeForLevel() {
  const bool cleared = HardModeOpen();
  PlayModeToggle* toggle = Toggle(ingameCanvas);
  if (!cleared) {
    PlayModeSwitch::playMode = PlayMode::easy;
    if (toggle && toggle->selectedMode == PlayMode::hard) {
      toggle->SetToEasyAutomatic();
      return;
    }
  }
  if (toggle) toggle->CheckActive(cleared);
}

void GameManager::ReloadLevel() {
  // Set before either path, since the caller goes on to Reset, and so to the countdown, even when
  // the load itself is put off.
  retrying = true;
  // A running shake finishes on the old level first. With time stopped there is no waiting, here
  // or in the loop of ReloadAfterShake, and the level loads at once.
  if (cameraFollow && cameraFollow->shakeCurrentTimer > 0 && engine::Time::timeScale() > 0) {
    StartCoroutine(ReloadAfterShake());
    return;
  }
  InitLevel(levelTemplate);
}

engine::Routine GameManager::ReloadAfterShake() {
  while (cameraFollow && cameraFollow->shakeCurrentTimer > 0 && engine::Time::timeScale() > 0) {
    co_await engine::WaitForEndOfFrame();
  }
  InitLevel(levelTemplate);
}

// ---------------------------------------------------------------- the goal

void GameManager::WireGoal() {
  if (!goal) return;
  auto& reached = goal->GoalReached;
  reached.Subscribe([this] { if (gameTimer && goal) gameTimer->SetEndTime(goal->endTime); });
  reached.Subscribe([] { VibrationHooks::Vibrate("Goal"); });
  reached.Subscribe([this] { if (player) player->Deactivate(); });
  reached.Subscribe([this] { if (PauseMenu* p = Pause(ingameCanvas)) p->deactivate(); });
  reached.Subscribe([this] { SetLevelAsFinished(currentLevelKey); });
  reached.Subscribe([this] { if (ingameCanvas) ingameCanvas->HideTime(); });
  reached.Subscribe([] { MusicHooks::FadeOut(); });
  reached.Subscribe([] { SoundHooks::PlayUi("Victory"); });
  reached.Subscribe([this] { LevelAnalytics("level_complete"); });
  reached.Subscribe([this] { GoalTail(); });
}

// Finishes a run in one of three ways: outside a race the goal menu opens; at the last level of a
// race region the race panel shows the total time; at an earlier race level the next one loads
// without a menu.
void GameManager::GoalTail() {
  const int running = gameTimer ? gameTimer->GetRunningTime() : 0;
  // -1 stands for a finish without a timer.
  lastFinishTime = gameTimer ? gameTimer->GetTime() : -1;
  if (!racingMode) {
    if (goal) goal->splash();
    AdTimeHooks::LogTime(running);
    if (GoalMenu* g = GoalPanel(ingameCanvas)) g->activate();
    WriteScoreToMenu();
    TriggerAchievement();
  } else if (levelManager && levelManager->IsLastLevelInRegion()) {
    if (goal) goal->splash();
    AdTimeHooks::LogTime(running);
    RankedMenu* panel = RacePanel();
    if (panel) panel->SetLeaderboardID(GetLeaderboardID());
    // The region has its own key beside the level's, so a race keeps its own best time. Saved
    // before ShowTime, so the best time shown already includes this race.
    SetLevelAsFinished(levelManager->GetCurrentRegionKey());
    if (panel) {
      panel->ShowTime(gameTimer ? gameTimer->GetTime() : -1,
                      GetHighscore(levelManager->GetCurrentRegionKey()));
      panel->activate();
    } else {
      MissingPiece::Report("race panel", "a finished race shows no time and posts nothing");
    }
    // Only after the panel has read the time; the next race starts from a cleared timer.
    if (gameTimer) gameTimer->Reset();
  } else {
    if (deathParticlePool) deathParticlePool->Clear();
    // The next level replaces the goal whose list is running: load it once that list is done.
    StartCoroutine(Helper::DoAfterFrame([this] { if (levelManager) levelManager->loadNextLevel(); }));
  }
  CheckPlayModeToggle();
  OnLevelFinished.Invoke();
}

void GameManager::SetLevelAsFinished(const std::string& key) {
  // A map played from a file is a trial: it clears nothing of the catalogue.
  if (levelManager && levelManager->PlaysMapFile()) return;
  if (PlayModeSwitch::IsHardMode() && gameTimer) {
    const int t = gameTimer->GetTime();
    const int best = GetHighscore(key);
    // A best of 0 means none yet: 9500 ms is stored, then 9800 is ignored and 9200 replaces it. A
    // time of 0 or less is not saved.
    if (t > 0 && (t < best || best <= 0)) SetHighscore(key, t);
  }
  SetClearedAs(key, Mode());
  // What follows concerns whole worlds and is reached only from a world's last level.
  if (!levelManager || levelManager->hasNextLevelInWorld()) return;
  // The number only rises, so finishing world 1 again after world 3 leaves 3.
  if (Save::GetInt("WorldsCleared") < levelManager->world) {
    Save::SetInt("WorldsCleared", levelManager->world);
  }
  if (levelManager->world == kHardModeWorld) PlayModeSwitch::EnableHardMode();
}

// Called at loading, so cleared tells whether the level was finished before this load. At an
// uncleared last level of a world the goal menu shows the unlock panel and no next button. Within
// a world the goal menu's button needs no earlier clear, but the pause menu's does, as it skips
// the level.
void GameManager::UpdateLoadNextLevelButtons() {
  if (!levelManager) return;
  const bool next = levelManager->hasNextLevelInWorld();
  const bool cleared = HardModeOpen();
  const bool anywhere = next || levelManager->hasNextWorld();
  if (GoalMenu* g = GoalPanel(ingameCanvas)) {
    SetActive(g->panelUnlockNewWorld, !cleared && !next);
    SetActive(g->NextLevelButton, next || (anywhere && cleared));
  }
  if (PauseMenu* p = Pause(ingameCanvas)) SetActive(p->NextLevelButton, anywhere && cleared);
}

void GameManager::WriteScoreToMenu() {
  GoalMenu* g = GoalPanel(ingameCanvas);
  if (!g) return;
  const bool hard = PlayModeSwitch::IsHardMode();
  if (hard && gameTimer) {
    // SetLevelAsFinished ran before this, so a new record appears here both as the time and as the
    // best.
    g->WriteTime(gameTimer->GetTime(), GetHighscore(currentLevelKey));
  } else {
    g->HideTime();
  }
  if (g->getSugarButton) {
    engine::SceneObject* holder = g->getSugarButton->gameObject().parent();
    // The button's parent is switched, not the button alone; it shows only in hard mode and while
    // this level's key is not yet collected.
    if (holder) holder->SetActive(hard && !SugarManagement::IsKeyCollected(currentLevelKey));
  }
}

void GameManager::TriggerAchievement() {
  // Only the last level of a world counts, and only worlds 1 and 2 have an achievement here.
  if (!levelManager || levelManager->hasNextLevelInWorld() || !Achievement::instance) return;
  if (levelManager->PlaysMapFile()) return;
  if (levelManager->world == 1) Achievement::instance->W1_Complete.Trigger();
  if (levelManager->world == 2) Achievement::instance->W2_Complete.Trigger();
}

// ---------------------------------------------------------------- small steps

void GameManager::FollowPlayer() {
  // Undoes the switch to the ghost's shine made in ReviveDecision.
  if (cameraFollow && player) cameraFollow->player = &player->gameObject();
}

void GameManager::LoadMenu() {
  if (LevelLoader::instance) LevelLoader::instance->loadScene(gameObject().scene(), kMenuScene);
}

void GameManager::CheckPlayModeToggle() {
  if (PlayModeToggle* toggle = Toggle(ingameCanvas); toggle && levelManager) {
    // Asked again after a goal, a reload or a revive: finishing a level can open hard mode, and
    // ReviveDecision switched the toggle off.
    toggle->CheckActive(HardModeOpen());
  }
}

void GameManager::LevelAnalytics(const char* event) {
  auto& analytics = platform::Analytics::Current();
  const std::string level = currentLevelKey;
  // A start has no time to report, so it leaves before the timer is read. Of the other names,
  // "level_complete" is sent as complete and anything else as a fail.
  if (std::string_view(event) == "level_start") {
    analytics.LevelStart(level, {{"racemode", racingMode}, {"mode", ModeName()}});
    return;
  }
  const int time = gameTimer ? gameTimer->GetTime() : -1;
  platform::AnalyticsParameters parameters = {
      {"time", time}, {"racemode", racingMode}, {"mode", ModeName()}};
  // How smoothly the level ran, for finding the levels that stutter on slow devices.
  AnalyticsData::AppendTo(parameters);
  if (std::string_view(event) == "level_complete") {
    analytics.LevelComplete(level, parameters);
  } else {
    analytics.LevelFail(level, parameters);
  }
}

void GameManager::CustomLevelEvent(const char* name, bool withTime) {
  platform::AnalyticsParameters parameters = {{"level_name", currentLevelKey}};
  // The running time is added only on request, with -1 when there is no timer.
  if (withTime) parameters.emplace_back("time", gameTimer ? gameTimer->GetRunningTime() : -1);
  parameters.emplace_back("racemode", racingMode);
  parameters.emplace_back("mode", ModeName());
  platform::Analytics::Current().CustomEvent(name, parameters);
}

}  // namespace game
