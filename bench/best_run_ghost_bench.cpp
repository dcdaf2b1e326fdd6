// What the ghosts add to a played frame: the revive ghost's record and the best-run ghost
// (recording the run and playing the kept one beside it), in a hard-mode run of the typical
// level through its replay, against the same run with both switched off.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "bench/level_session.h"
#include "engine/core/scene_object.h"
#include "game/level/game_manager.h"
#include "game/level/play_mode_switch.h"
#include "game/player/player.h"
#include "game/ranked/best_run_ghost.h"
#include "game/ranked/player_ghost.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
using bench_support::kRunFrames;

game::BestRunGhost* BestRun(game::GameManager* manager) {
  if (!manager || !manager->player) return nullptr;
  return manager->player->gameObject().GetComponent<game::BestRunGhost>();
}

// The level again in hard mode from its countdown (the session opens it in easy mode).
std::unique_ptr<bench_support::LevelSession> HardRun(const std::optional<game::BestRun>& kept,
                                                     bool ghosts) {
  bench_support::LevelSession::Options options;
  options.level = bench_support::TypicalLevelKey();
  options.replayFile = bench_support::LevelReplayFile();
  auto run = std::make_unique<bench_support::LevelSession>(options);
  // The character's components start on the frame after the one that built it; the best-run
  // ghost reads its file then.
  run->Frames(1);
  game::GameManager* manager = run->Manager();
  if (!manager) return run;
  game::GameManager::SetClearedAs(options.level, game::PlayMode::easy);
  game::PlayModeSwitch::playMode = game::PlayMode::hard;
  manager->ReloadLevel();
  manager->Reset.Invoke();
  game::BestRunGhost* best = BestRun(manager);
  if (best && kept) best->Store().Offer(options.level, *kept);
  if (!ghosts && manager->player) {
    if (best) best->SetEnabled(false);
    if (auto* revive = manager->player->gameObject().GetComponent<game::PlayerGhost>())
      revive->SetEnabled(false);
  }
  return run;
}

// A finished hard run of the level, to race against.
std::optional<game::BestRun> KeptRun() {
  auto run = HardRun(std::nullopt, true);
  for (int i = 0; i < kRunFrames && !run->GoalReached(); ++i) run->Frames(1);
  game::BestRunGhost* best = BestRun(run->Manager());
  const game::BestRun* kept = best ? best->Store().Find(bench_support::TypicalLevelKey()) : nullptr;
  return kept ? std::optional<game::BestRun>(*kept) : std::nullopt;
}

// Argument 1: both ghosts on and the kept run playing; 0: both off.
void BM_HardLevelFrameGhosts(benchmark::State& state) {
  const bool ghosts = state.range(0) == 1;
  const std::optional<game::BestRun> kept = KeptRun();
  if (!kept) {
    state.SkipWithError("the hard run of the typical level kept no best run: nothing to race");
    return;
  }
  int shown = 0;
  bench_support::TimeFramesRestarting(
      state, [&] { return HardRun(kept, ghosts); },
      [&](bench_support::LevelSession& run) {
        if (game::BestRunGhost* best = BestRun(run.Manager());
            best && best->figure && best->figure->gameObject().activeSelf())
          ++shown;
      });
  if (ghosts && shown == 0) state.SkipWithError("the best-run ghost never showed");
  state.counters["ghostShownShare"] = static_cast<double>(shown) / state.iterations();
  state.counters["simSecondsPerSecond"] = benchmark::Counter(
      kFrameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HardLevelFrameGhosts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
