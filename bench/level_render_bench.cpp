// One frame of the busiest level drawn offscreen at 1280 x 720 (the renderer's offscreen size),
// with the level's own sprites, tiles, backgrounds and interface.
#include <benchmark/benchmark.h>

#include "bench/level_session.h"
#include "engine/render/render_system.h"

namespace {

void BM_RenderLevelFrame(benchmark::State& state) {
  bench_support::LevelSession::Options options;
  options.level = bench_support::LargestLevelKey();
  options.withRender = true;
  bench_support::LevelSession run(options);
  run.Frames(30);  // past the first frames' loading, so the textures are in place
  if (!run.Holds(state)) return;
  auto* render = run.Engine().GetSystem<engine::RenderSystem>();
  for (auto _ : state) render->Render();
  state.counters["renderers"] = static_cast<double>(render->lastRendererCount());
  state.counters["drawCalls"] = static_cast<double>(render->lastDrawCalls());
  state.SetLabel(options.level);
}
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond);

// What drawing bodies between the physics steps adds to each drawn frame: every moving body
// placed at its drawn pose and put back, in the busiest level with the character running.
void BM_DrawnPoses(benchmark::State& state) {
  bench_support::LevelSession::Options options;
  options.level = bench_support::LargestLevelKey();
  bench_support::LevelSession run(options);
  run.Frames(60 * 5);  // past the countdown
  if (!run.Holds(state)) return;
  engine::Engine& engine = run.Engine();
  for (auto _ : state) {
    engine.BeginDraw();
    engine.EndDraw();
  }
  state.SetLabel(options.level);
}
BENCHMARK(BM_DrawnPoses)->Unit(benchmark::kNanosecond);

}  // namespace
