#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/object.h"

namespace game {
class GameManager;
}

namespace bench_support {

// The game as app/game_app.cpp wires it for a headless run in one level, minus whatever the
// caller leaves out (rendering, audio), with its own data folder so no run sees another's save.
class LevelSession {
 public:
  struct Options {
    std::string level = "W1R1L1";
    std::string replayFile;  // empty: no taps
    bool withRender = false;
  };

  explicit LevelSession(const Options& options);
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  void Frames(int count) { driver.Step(count); }
  // Read from the level's GameManager, found once: a benchmark that asks after every frame
  // should not time a search of the scenes that no player's run makes.
  bool GoalReached() const;
  game::GameManager* Manager() const;
  // Empty when the scene holds what every level has: its GameManager, the goal, bodies in the
  // physics world and, when drawn, renderers on screen; otherwise what it lacks.
  std::string Problem();
  // Fails the benchmark when the scene lacks any of that: true when it may measure.
  bool Holds(benchmark::State& state);
  engine::Engine& Engine() { return *engine; }

 private:
  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> engine;
  engine::HeadlessDriver driver;
  engine::Ref<game::GameManager> manager;
  std::string level;
  bool withRender = false;
};

// A run stops here even without reaching the goal, so one stuck attempt cannot fill the sample:
// the level checker's longest allowed play, well past a replay's goal.
constexpr int kRunFrames = 60 * 90;

// Times one 1/60 s frame per iteration of `state`. The run starts again, untimed, at its goal or
// after kRunFrames, so every sample is ordinary play. `afterFrame` (untimed only in the sense
// that it is the caller's own cost) sees the session after each frame.
void TimeFramesRestarting(benchmark::State& state,
                          const std::function<std::unique_ptr<LevelSession>()>& start,
                          const std::function<void(LevelSession&)>& afterFrame = {});

// Times the level's rebuild (the one every death runs) once per iteration, letting each frame's
// deferred work settle untimed between them; fails unless the rebuilt level still holds.
void TimeRebuilds(benchmark::State& state, LevelSession& run);

// The replay that the simulation benchmarks play: taps over W1R1L1, kept beside the sources.
const char* TypicalLevelKey();
std::string LevelReplayFile();
// The key of the level whose map file is the largest, the one whose rebuild costs the most.
std::string LargestLevelKey();
// Its map file; empty when the manifest cannot be read.
std::filesystem::path LargestLevelFile();

}  // namespace bench_support
