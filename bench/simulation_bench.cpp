// Game logic + physics of a level played headless through its replay, with no rendering or audio:
// how much faster than real time it runs, what one frame costs, and how that compares with
// Box2D stepping the same bodies alone.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <time.h>

#include <memory>

#include "bench/level_session.h"
#include "engine/physics/physics_system.h"
#include "game/level/game_manager.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kFixedStep = 0.02;  // the engine's fixed step
// A run stops here even without reaching the goal, so one stuck attempt cannot fill the sample.
constexpr int kRunFrames = 60 * 30;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::unique_ptr<bench_support::LevelSession> NewRun() {
  bench_support::LevelSession::Options options;
  options.level = bench_support::TypicalLevelKey();
  options.replayFile = bench_support::LevelReplayFile();
  return std::make_unique<bench_support::LevelSession>(options);
}

// One iteration is one 1/60 s frame; the level starts again (untimed) at the goal or after
// kRunFrames, so every sample is ordinary play.
void BM_LevelFrame(benchmark::State& state) {
  auto run = NewRun();
  int frames = 0;
  for (auto _ : state) {
    run->Frames(1);
    if (++frames < kRunFrames && !run->GoalReached()) continue;
    state.PauseTiming();
    run.reset();
    run = NewRun();
    frames = 0;
    state.ResumeTiming();
  }
  state.counters["simSecondsPerSecond"] = benchmark::Counter(
      kFrameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Steps `world` the way the engine does for `frames` frames of 1/60 s.
void StepLikeTheEngine(b2World& world, int frames) {
  double accumulated = 0;
  for (int i = 0; i < frames; ++i) {
    accumulated += kFrameSeconds;
    while (accumulated >= kFixedStep) {
      world.Step(static_cast<float>(kFixedStep), 8, 3);
      accumulated -= kFixedStep;
    }
  }
}

// Both sides start from the same freshly built level and play the same number of frames; the
// engine side runs the replay, Box2D alone steps the bodies and fixtures the level left in its
// world. The ratio is the cost of our engine and game code on top of the physics.
void BM_EngineOverBox2D(benchmark::State& state) {
  constexpr int kFrames = 600;
  double engineSeconds = 0;
  double box2dSeconds = 0;
  int bodies = 0;
  for (auto _ : state) {
    {
      auto run = NewRun();
      const double start = ThreadCpuSeconds();
      run->Frames(kFrames);
      engineSeconds += ThreadCpuSeconds() - start;
    }
    auto run = NewRun();
    b2World& world = engine::PhysicsSystem::Find()->World();
    bodies = world.GetBodyCount();
    const double start = ThreadCpuSeconds();
    StepLikeTheEngine(world, kFrames);
    box2dSeconds += ThreadCpuSeconds() - start;
  }
  const double n = static_cast<double>(state.iterations()) * kFrames;
  state.counters["engineUsPerFrame"] = engineSeconds / n * 1e6;
  state.counters["box2dUsPerFrame"] = box2dSeconds / n * 1e6;
  state.counters["ratio"] = box2dSeconds > 0 ? engineSeconds / box2dSeconds : 0;
  state.counters["bodies"] = bodies;
}
BENCHMARK(BM_EngineOverBox2D)->Unit(benchmark::kMillisecond)->Iterations(5);

// The rebuild that runs on every death, for the largest level.
void BM_InitLevel(benchmark::State& state) {
  bench_support::LevelSession::Options options;
  options.level = bench_support::LargestLevelKey();
  bench_support::LevelSession run(options);
  game::GameManager* manager = run.Manager();
  if (!manager) {
    state.SkipWithError("no GameManager after loading the level");
    return;
  }
  for (auto _ : state) {
    manager->InitLevel(manager->levelTemplate);
    state.PauseTiming();
    run.Frames(1);  // lets the frame's deferred work (starts, destruction) settle, untimed
    state.ResumeTiming();
  }
  state.SetLabel(options.level);
}
BENCHMARK(BM_InitLevel)->Unit(benchmark::kMillisecond);

}  // namespace
