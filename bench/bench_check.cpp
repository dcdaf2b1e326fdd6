/*
 * Keeps one process-wide flag that a failing benchmark sets and nothing clears again.
 */
#include "bench/bench_check.h"

namespace bench_support {
namespace {

bool failed = false;

}  // namespace

void Fail(benchmark::State& state, const std::string& problem) {
  failed = true;
  state.SkipWithError(problem.c_str());
}

bool AnyFailed() {
  return failed;
}

}  // namespace bench_support
