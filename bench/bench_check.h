#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench_support {

// Ends the benchmark with `problem` and makes the whole run fail: a figure measured over a scene
// that lacks what it claims to hold would only look like a good one.
void Fail(benchmark::State& state, const std::string& problem);
// True once any benchmark of this run failed.
bool AnyFailed();

}  // namespace bench_support
