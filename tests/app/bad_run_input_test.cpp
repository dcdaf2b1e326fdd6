#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/game_binary.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadWholeFile;
using testing_support::RunProgram;
using testing_support::TempFolder;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A save that cannot be written (a full or read-only disk; here the writer's temporary file is
// taken by a folder, which fails for any user) is an error of the run, and the save from before
// stays as it was.
TEST(SaveWriteFailureTest, AHeadlessRunSaysSoEndsWithAnErrorCodeAndKeepsTheOldSave) {
  const TempFolder data("pt-save-fails");
  const std::vector<std::string> run = {"--headless", "--data-dir", data.path.string(), "--frames",
                                        "20"};
  ASSERT_EQ(RunProgram(run).exitCode, 0);
  const std::string before = ReadWholeFile(data / "data.dat");
  ASSERT_FALSE(before.empty());
  fs::create_directory(data / "data.dat.tmp");

  const auto failed = RunProgram(run);
  EXPECT_NE(failed.exitCode, 0) << failed.err;
  EXPECT_TRUE(Contains(failed.err, "The progress could not be saved")) << failed.err;
  EXPECT_TRUE(Contains(failed.err, "the save file from before is kept")) << failed.err;
  EXPECT_EQ(ReadWholeFile(data / "data.dat"), before);
}

// Bad input on the command line ends the run before anything plays (no run summary), with a
// message naming the problem and exit code 2, in a window as well as headless.
TEST(BadRunInputTest, IsRefusedBeforeAnythingPlays) {
  const TempFolder files("pt-bad-input");
  {
    std::ofstream noise(files / "noise.tmj", std::ios::binary);
    for (int i = 0; i < 4096; ++i) noise.put(static_cast<char>((i * 7919 + 13) % 251));
  }
  std::ofstream(files / "no-spawn.tmj")
      << R"({"type":"map","orientation":"orthogonal","width":4,"height":4,"tilewidth":64,)"
      << R"("tileheight":64,"infinite":false,"tilesets":[],"layers":[]})";
  std::ofstream(files / "cut.json") << R"({"version":1,"taps":[[0.5)";
  std::ofstream(files / "no-pool.json") << R"({"region":"eu-central-1"})";
  const std::string replay =
      (fs::path(PT_SOURCE_DIR) / "assets/levels/w1/replays/W1R1L1.easy.json").string();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--level", (files / "noise.tmj").string()}, "--level: the map cannot be played:\n"},
      {{"--level", (files / "no-spawn.tmj").string()}, "--level: the map cannot be played:\n"},
      {{"--level", "W1R1L1", "--replay", (files / "cut.json").string()},
       "--replay: replay " + (files / "cut.json").string() + ": not valid JSON"},
      {{"--level", "W1R9L1"}, "--level: W1R9L1 is not one of the game's levels"},
      {{"--level", (files / "none.tmj").string()}, "--level: no level key and no map file"},
      {{"--level", "W1R1L1", "--replay", replay, "--trace", (files / "no/trace.jsonl").string()},
       "--trace: no folder '" + (files / "no").string() + "'"},
      {{"--cloud", (files / "none.json").string()},
       "--cloud: cannot read the cloud settings file " + (files / "none.json").string()},
      {{"--cloud", (files / "no-pool.json").string()},
       "--cloud: " + (files / "no-pool.json").string() + ": cloud settings need an"},
  };
  for (const bool headless : {true, false}) {
    for (const Case& c : cases) {
      std::vector<std::string> args = {"--data-dir", (files / "data").string(), "--frames", "30"};
      if (headless) args.push_back("--headless");
      args.insert(args.end(), c.args.begin(), c.args.end());
      SCOPED_TRACE(c.args.back() + (headless ? " headless" : " in a window"));
      const auto run = RunProgram(args);
      EXPECT_EQ(run.exitCode, 2) << run.err;
      EXPECT_TRUE(Contains(run.err, "pebbletreks: " + c.message)) << run.err;
      EXPECT_EQ(run.out, "") << "the run played";
    }
  }
}

// A settings file may set up only the other online services: naming no cloud at all is no
// mistake, so the game plays, offline.
TEST(BadRunInputTest, ASettingsFileWithoutACloudPlaysOffline) {
  const TempFolder files("pt-no-cloud");
  std::ofstream(files / "online.json") << R"({"remoteSettingsUrl":"http://127.0.0.1:9/settings"})";
  const auto run = RunProgram({"--headless", "--data-dir", (files / "data").string(), "--frames",
                               "5", "--verbose", "--cloud", (files / "online.json").string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Contains(run.out + run.err, "Cloud save is off")) << run.out << run.err;
}

// A scripted purchase is made only headless (no one is there to confirm it) and only of a
// product the catalogue lists; a refused one records nothing.
TEST(BadRunInputTest, ABuyIsRefusedInAWindowOrForAnUnlistedProduct) {
  const TempFolder data("pt-bad-buy");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--buy", "pt.coins_1000"}, "--buy goes with --headless"},
      {{"--headless", "--buy", "pt.nothing"}, "--buy: no product 'pt.nothing'"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--data-dir", data.path.string(), "--frames", "30"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto run = RunProgram(args);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_TRUE(Contains(run.err, "pebbletreks: " + c.message)) << run.err;
    EXPECT_EQ(run.out, "") << "the run played";
    EXPECT_FALSE(fs::exists(data / "purchases.json"));
  }
}

}  // namespace
