// Start-up: from spawning the real game binary, headless, to its first interactive frame of the
// menu. The data folder's store says the game has been started before, so the launch goes to
// the menu rather than straight into the first level.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_check.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "game/core/save.h"
#include "game/level/loading_scene.h"

namespace {

std::filesystem::path GameBinary() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "pebbletreks";
}

std::string ReturningPlayerFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pt-start-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return "";
  engine::Application::SetPersistentDataPath(pattern);
  engine::Debug::SetEchoToStderr(false);
  game::Save::ResetStaticsForTesting();
  game::Save::SetInt(game::LoadingScene::TimesAppStartedKey, 2);
  game::Save::database().Save();
  game::Save::ResetStaticsForTesting();
  return pattern;
}

[[noreturn]] void ExecGame(const std::string& binary, const std::string& folder, int out) {
  dup2(out, STDOUT_FILENO);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  setenv("PEBBLETREKS_REPORT_MENU", "1", 1);
  execl(binary.c_str(), "pebbletreks", "--headless", "--data-dir", folder.c_str(), "--seconds",
        "60", static_cast<char*>(nullptr));
  _exit(127);
}

// Seconds until the game printed its menu line, or a negative number if it never did.
double TimeToMenu(const std::string& binary, const std::string& folder) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    ExecGame(binary, folder, pipeEnds[1]);
  }
  close(pipeEnds[1]);
  double seconds = -1;
  if (FILE* out = fdopen(pipeEnds[0], "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
      if (std::string(line).rfind("menu active", 0) != 0) continue;
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      break;
    }
    if (child > 0) kill(child, SIGKILL);
    std::fclose(out);
  }
  if (child > 0) waitpid(child, nullptr, 0);
  return seconds;
}

void BM_StartupToMenu(benchmark::State& state) {
  const std::filesystem::path binary = GameBinary();
  if (!std::filesystem::exists(binary)) {
    bench_support::Fail(state,
                        "build the pebbletreks target first: the benchmark starts the real game");
    return;
  }
  const std::string folder = ReturningPlayerFolder();
  // A returning player's folder holds the caches its first start wrote (music, effects, art
  // rasters): that start is made here, untimed, so every timed one is a returning player's.
  if (TimeToMenu(binary.string(), folder) < 0) {
    bench_support::Fail(state, "the game never reported the menu (PEBBLETREKS_REPORT_MENU)");
    return;
  }
  for (auto _ : state) {
    const double seconds = TimeToMenu(binary.string(), folder);
    if (seconds < 0) {
      bench_support::Fail(state, "the game never reported the menu (PEBBLETREKS_REPORT_MENU)");
      break;
    }
    state.SetIterationTime(seconds);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_StartupToMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
