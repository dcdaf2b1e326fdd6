#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "bench/bench_check.h"
#include "game/core/asset_path.h"

// The standard benchmark main, plus the process's peak memory at the end: every benchmark ran in
// this one process, so this is the high-water mark of the heaviest of them.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Without the levels every level benchmark would time an empty scene.
  if (const std::string problem = game::AssetPath::Problem(); !problem.empty()) {
    std::fprintf(stderr, "pebbletreks_bench: %s\n", problem.c_str());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory (max RSS): %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  if (bench_support::AnyFailed()) {
    std::fprintf(stderr, "pebbletreks_bench: a benchmark failed (see its error above)\n");
    return 1;
  }
  return 0;
}
