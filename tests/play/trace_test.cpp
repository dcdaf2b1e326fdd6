#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the game binary without a shell, so paths with spaces or quotes stay one argument.
int RunGame(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv{const_cast<char*>(PT_BINARY_PATH)};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    execv(PT_BINARY_PATH, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TraceTest : public ::testing::Test {
 protected:
  TraceTest() {
    std::string pattern = (fs::temp_directory_path() / "pt-trace-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
  }
  ~TraceTest() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  std::vector<nlohmann::json> TraceOfOneTap(double down, double up, int fps = 60) {
    std::ofstream(folder / "tap.json")
        << R"({"version":1,"level":"t2","mode":"easy","taps":[[)" << down << "," << up << "]]}";
    const std::string map = std::string(PT_SOURCE_DIR) + "/assets/levels/test/t2.tmj";
    EXPECT_EQ(0, RunGame({"--headless", "--data-dir", (folder / "data").string(), "--level", map,
                          "--replay", (folder / "tap.json").string(), "--trace",
                          (folder / "trace.jsonl").string(), "--seconds", "4", "--fps",
                          std::to_string(fps)}));
    std::vector<nlohmann::json> lines;
    std::ifstream in(folder / "trace.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  fs::path folder;
};

TEST_F(TraceTest, EveryStepCarriesTheCharactersState) {
  const auto lines = TraceOfOneTap(0.5, 0.9);
  ASSERT_GT(lines.size(), 100u);
  double previous = 0;
  for (const auto& line : lines) {
    for (const char* member : {"x", "y", "vx", "vy", "speed"}) {
      ASSERT_TRUE(line[member].is_number()) << member << " in " << line.dump();
    }
    ASSERT_TRUE(line["direction"].is_number_integer()) << line.dump();
    for (const char* member : {"grounded", "onWall", "dead"}) {
      ASSERT_TRUE(line[member].is_boolean()) << member << " in " << line.dump();
    }
    // One line per fixed step of 0.02 s of game time.
    EXPECT_NEAR(line["time"].get<double>() - previous, 0.02, 1e-4) << line.dump();
    previous = line["time"].get<double>();
  }
}

// The countdown holds the character still; a replay's times start when it lets go. A tap at
// 0.5 s must jump half a second after the character starts running, not at the release (which
// is what a tap counted from the start of the program and buffered over the countdown gives).
TEST_F(TraceTest, ReplayTapsCountFromTheRelease) {
  const auto lines = TraceOfOneTap(0.5, 0.9);
  double released = -1, jumped = -1;
  for (const auto& line : lines) {
    const double time = line["time"].get<double>();
    if (released < 0 && line["vx"].get<double>() != 0) released = time;
    if (released >= 0 && jumped < 0 && line["vy"].get<double>() > 1) jumped = time;
  }
  ASSERT_GE(released, 0) << "the character never ran";
  ASSERT_GE(jumped, 0) << "the tap never made the character jump";
  EXPECT_NEAR(jumped - released, 0.5, 0.05);
}

// --fps sets the frames of a headless run; from its release on, the character's steps are the
// same at any of them (the level itself loads after a number of frames, so it starts at another
// game time).
TEST_F(TraceTest, TheFrameRateDoesNotChangeTheRun) {
  const auto fromRelease = [](std::vector<nlohmann::json> lines) {
    std::vector<nlohmann::json> run;
    bool released = false;
    for (auto& line : lines) {
      released = released || line["vx"].get<double>() != 0;
      if (!released) continue;
      line.erase("time");
      run.push_back(line);
    }
    return run;
  };
  const auto at60 = fromRelease(TraceOfOneTap(0.5, 0.7));
  ASSERT_GE(at60.size(), 40u);
  for (const int fps : {30, 144}) {
    SCOPED_TRACE(fps);
    const auto run = fromRelease(TraceOfOneTap(0.5, 0.7, fps));
    const std::size_t steps = std::min(run.size(), at60.size());
    ASSERT_GE(steps, 40u);
    for (std::size_t i = 0; i < steps; ++i) ASSERT_EQ(run[i], at60[i]) << "step " << i;
  }
  EXPECT_NE(RunGame({"--headless", "--fps", "0", "--frames", "1"}), 0) << "0 frames a second";
}

// A run asked for a trace it cannot write would be a run without the trace it was made for.
TEST_F(TraceTest, AnUnwritableTraceEndsTheRunBeforeItPlays) {
  const std::string map = std::string(PT_SOURCE_DIR) + "/assets/levels/test/t1.tmj";
  EXPECT_EQ(
      2, RunGame({"--headless", "--data-dir", (folder / "data").string(), "--level", map, "--trace",
                  (folder / "no/such/folder/trace.jsonl").string(), "--frames", "10"}));
}

}  // namespace
