#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_check.h"
#include "engine/audio/synth/sequencer.h"
#include "engine/audio/synth/sound_recipe.h"

namespace {

// Synthesiser speed on the example four-bar loop: the "audio_s_per_s" counter is seconds of
// audio rendered per second of CPU time.
void BM_SynthRenderFourBarLoop(benchmark::State& state) {
  const std::string path =
      std::string(PT_SOURCE_DIR) + "/tests/engine/audio/fixtures/four_bar_loop.json";
  auto recipe = engine::synth::SoundRecipe::Load(path);
  if (!recipe.sequence) {
    bench_support::Fail(state, recipe.error);
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    engine::ClipResult r = engine::synth::Sequencer::Render(*recipe.sequence);
    benchmark::DoNotOptimize(r.clip->pcm().data());
    seconds += r.clip->length();
  }
  if (seconds <= 0) bench_support::Fail(state, "the loop rendered no sound");
  state.counters["audio_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthRenderFourBarLoop)->Unit(benchmark::kMillisecond);

}  // namespace
