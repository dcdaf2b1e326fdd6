#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>

// The standard benchmark main, plus the process's peak memory at the end: every benchmark ran in
// this one process, so this is the high-water mark of the heaviest of them.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory (max RSS): %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
