// A replay whose taps all fall due at once (a hostile or broken file): the frame that plays them
// must cost time in proportion to the taps, not to their square.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/input/input_system.h"

namespace {

void BM_ReplayFrameWithAllTapsDueAtOnce(benchmark::State& state) {
  engine::Replay replay;
  replay.taps.assign(static_cast<std::size_t>(state.range(0)), {0.0, 0.0});
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::Engine>();
    engine::HeadlessDriver driver(*world);
    auto& input = world->AddSystem(std::make_unique<engine::InputSystem>());
    input.PlayReplay(replay);
    state.ResumeTiming();
    driver.Step(1);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReplayFrameWithAllTapsDueAtOnce)
    ->Arg(100000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
