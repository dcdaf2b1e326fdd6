// Death to control: W1R2L1 played without a tap, so the character dies on its first spikes in
// every attempt; the figure is the game time from the frame a death freezes the character to
// the frame it can move again (the death shake, the rebuild and the retry's countdown), beside
// the level's first countdown. Game time, not the machine's: the same on any machine.
#include <benchmark/benchmark.h>

#include "bench/bench_check.h"
#include "bench/level_session.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody2d.h"
#include "game/level/game_manager.h"
#include "game/player/player.h"

namespace {

bool CanMove(const game::Player* player) {
  return player && !player->dead && player->gameObject().activeInHierarchy() && player->rigidbody &&
         player->rigidbody->bodyType() == engine::RigidbodyType2D::Dynamic;
}

void BM_DeathToControl(benchmark::State& state) {
  for (auto _ : state) {
    bench_support::LevelSession::Options options;
    options.level = "W1R2L1";
    bench_support::LevelSession run(options);
    if (!run.Holds(state)) return;
    constexpr double kFrame = 1.0 / 60.0;
    double firstControl = -1, lostAt = -1, retrySeconds = 0;
    int retries = 0;
    bool moving = false;
    for (int frame = 1; frame <= 60 * 12; ++frame) {
      run.Frames(1);
      const bool now = CanMove(run.Manager()->player.get());
      if (now && !moving && firstControl < 0) firstControl = frame * kFrame;
      if (now && !moving && lostAt >= 0) {
        retrySeconds += frame * kFrame - lostAt;
        ++retries;
      }
      if (!now && moving) lostAt = frame * kFrame;
      moving = now;
    }
    if (retries == 0) {
      bench_support::Fail(state, "the character never died and came back in W1R2L1");
      return;
    }
    state.SetIterationTime(retrySeconds / retries);
    state.counters["firstCountdownSeconds"] = firstControl;
    state.counters["retries"] = retries;
  }
}
BENCHMARK(BM_DeathToControl)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
