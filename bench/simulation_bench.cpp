// Game logic + physics of a level played headless through its replay, with no rendering or audio:
// how much faster than real time it runs, what one frame costs, and how that compares with
// Box2D stepping the same bodies alone.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "bench/level_session.h"
#include "engine/physics/physics_system.h"
#include "game/level/game_manager.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
using bench_support::kRunFrames;

std::unique_ptr<bench_support::LevelSession> NewRun() {
  bench_support::LevelSession::Options options;
  options.level = bench_support::TypicalLevelKey();
  options.replayFile = bench_support::LevelReplayFile();
  return std::make_unique<bench_support::LevelSession>(options);
}

// One iteration is one 1/60 s frame; the level starts again (untimed) at the goal or after
// kRunFrames, so every sample is ordinary play.
void BM_LevelFrame(benchmark::State& state) {
  bench_support::TimeFramesRestarting(state, NewRun);
  state.counters["simSecondsPerSecond"] = benchmark::Counter(
      kFrameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One run of the replay from the start to the goal, timing the whole frames and, inside them,
// Box2D's own steps: the same bodies in the same states with the same steps, so the ratio is the
// cost of our engine and game code on top of the physics (contact listener calls included on
// the Box2D side, since Box2D makes them from inside its step).
void BM_EngineOverBox2D(benchmark::State& state) {
  double engineSeconds = 0;
  double box2dSeconds = 0;
  long long frames = 0;
  int bodies = 0;
  for (auto _ : state) {
    auto run = NewRun();
    if (!run->Holds(state)) return;
    engine::PhysicsSystem& physics = *engine::PhysicsSystem::Find();
    bodies = physics.World().GetBodyCount();
    physics.CountStepTime(true);
    const auto start = std::chrono::steady_clock::now();
    int played = 0;
    while (played < kRunFrames && !run->GoalReached()) {
      run->Frames(1);
      ++played;
    }
    engineSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    box2dSeconds += physics.StepSeconds();
    frames += played;
  }
  const double n = static_cast<double>(frames);
  state.counters["engineUsPerFrame"] = engineSeconds / n * 1e6;
  state.counters["box2dUsPerFrame"] = box2dSeconds / n * 1e6;
  state.counters["ratio"] = box2dSeconds > 0 ? engineSeconds / box2dSeconds : 0;
  state.counters["bodies"] = bodies;
  state.counters["framesPerRun"] = n / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineOverBox2D)->Unit(benchmark::kMillisecond)->Iterations(5);

// The rebuild that runs on every death, for the largest level.
void BM_InitLevel(benchmark::State& state) {
  bench_support::LevelSession::Options options;
  options.level = bench_support::LargestLevelKey();
  bench_support::LevelSession run(options);
  bench_support::TimeRebuilds(state, run);
  state.SetLabel(options.level);
}
BENCHMARK(BM_InitLevel)->Unit(benchmark::kMillisecond);

}  // namespace
