// The real game started on files that come from outside and are hostile: each is refused with a
// message naming it, at once, and the run neither hangs nor reads without end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/replay.h"
#include "game/level/level_map_loader.h"
#include "tests/support/game_binary.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramOptions;
using testing_support::ProgramRun;
using testing_support::RunProgram;
using testing_support::TempFolder;

// Far longer than a short headless run takes even under sanitizers; a run still going by then
// hangs on its input.
constexpr unsigned HungAfterSeconds = 30;

// Starts the game for five frames with `more` after the common options. The time limit turns a
// hang into a result the tests can check: they read exit code -1 as hung or died.
ProgramRun RunHeadless(const fs::path& dataFolder, std::vector<std::string> more) {
  std::vector<std::string> args{"--headless", "--data-dir", dataFolder.string(), "--frames", "5"};
  args.insert(args.end(), more.begin(), more.end());
  ProgramOptions options;
  options.limitSeconds = HungAfterSeconds;
  return RunProgram(args, options);
}

// Only a hang or a death fails on the exit code; other codes pass, and the error text and the
// folder show whether the save was refused and replaced.
TEST(HostileFilesTest, ASaveFileThatIsNoRegularFileOrFarTooLargeIsKeptAsideAndTheGameStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  // Opening a fifo for reading waits for a writer, and /dev/zero never ends, so the kind of file
  // has to be known before any read.
  const Case cases[] = {
      {"fifo", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
       "(the file is not a regular file)"},
      {"symlink to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
       "(the file is not a regular file)"},
      {"9 MiB",
       [](const fs::path& file) {
         // Braces make a temporary that creates the empty file and closes it at once; with
         // parentheses this would declare a variable named file. resize_file needs the file to
         // exist, and 9 << 20 is 9437184 bytes against the 8388608 of 8 MiB.
         std::ofstream{file};
         fs::resize_file(file, 9u << 20);
       },
       "(the file is larger than 8 MiB)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder data("pt-hostile-save");
    const fs::path save = data / "data.dat";
    c.make(save);
    const ProgramRun run = RunHeadless(data.path, {});
    EXPECT_NE(run.exitCode, -1) << "the game hung or died: " << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("it was kept as " + save.string() + ".unreadable-"), std::string::npos)
        << run.err;
    // symlink_status looks at the entry itself, so a link left in place fails here whatever it
    // points to.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save))) << "the run saved nothing fresh";
  }
}

TEST(HostileFilesTest, AReplayThatIsNoRegularFileOrHoldsAFloodOfTapsIsRefused) {
  TempFolder data("pt-hostile-replay");
  const fs::path flood = data / "flood.json";
  {
    std::ofstream out(flood);
    out << R"({"version":1,"taps":[[0,0])";
    // One tap is already written, so the loop's MaxReplayTaps more make 100000 + 1 = 100001, the
    // smallest count over the limit. The end of this block closes the stream, so the game reads a
    // complete file.
    for (std::size_t i = 0; i < engine::MaxReplayTaps; ++i) out << ",[0,0]";
    out << "]}";
  }
  struct Case {
    std::string replay;
    std::string message;
  };
  const Case cases[] = {
      {"/dev/zero", "replay /dev/zero: is not a regular file"},
      {flood.string(), "replay " + flood.string() + ": holds 100001 taps, more than the 100000"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunHeadless(data / "data", {"--replay", c.replay});
    EXPECT_NE(run.exitCode, -1) << c.replay << ": the game hung or died: " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// The test level with its tileset built in, tile 0 drawn from `image`, played from `folder`.
fs::path MapDrawingTileZeroFrom(const fs::path& folder, const std::string& image) {
  const fs::path assets = fs::path(PT_SOURCE_DIR) / "assets";
  nlohmann::json map = nlohmann::json::parse(std::ifstream(assets / "levels/test/t2.tmj"));
  nlohmann::json tileset = nlohmann::json::parse(std::ifstream(assets / "tilesets/w1.tsj"));
  for (auto& tile : tileset["tiles"]) {
    // Image paths in the tileset file are relative to its own folder; made absolute here, they
    // survive the move into a map elsewhere.
    tile["image"] = (assets / "tilesets" / tile["image"].get<std::string>()).lexically_normal();
  }
  // Set after the loop, which would turn passwd.svg into a path under the assets folder.
  tileset["tiles"][0]["image"] = image;
  tileset["firstgid"] = 1;
  map["tilesets"] = nlohmann::json::array({tileset});
  std::ofstream(folder / "map.tmj") << map.dump();
  return folder / "map.tmj";
}

TEST(HostileFilesTest, AMapNamingArtOutsideTheAssetsOrNoRegularFileIsRefused) {
  TempFolder folder("pt-hostile-map");
  // The link's own path lies inside the map's folder, so only following it shows that the art is
  // outside.
  fs::create_symlink("/etc/passwd", folder / "passwd.svg");
  const struct {
    std::string image;
    std::string message;
  } cases[] = {
      {"/dev/zero",
       "tile 0 image \"/dev/zero\" lies outside the assets folder and the map's "
       "folder: keep art under assets/art"},
      {"passwd.svg",
       "tile 0 image \"passwd.svg\" lies outside the assets folder and the map's "
       "folder once its symbolic links are followed"},
  };
  for (const auto& c : cases) {
    const fs::path map = MapDrawingTileZeroFrom(folder.path, c.image);
    const ProgramRun run = RunHeadless(folder / "data", {"--level", map.string()});
    EXPECT_NE(run.exitCode, -1) << c.image << ": the game hung or died: " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(HostileFilesTest, AMapWithMoreObjectsThanALevelMayHoldIsRefused) {
  TempFolder folder("pt-hostile-crowd");
  const fs::path assets = fs::path(PT_SOURCE_DIR) / "assets";
  nlohmann::json map = nlohmann::json::parse(std::ifstream(assets / "levels/test/t2.tmj"));
  map["tilesets"][0]["source"] = fs::relative(assets / "tilesets/w1.tsj", folder.path).string();
  // A reference, so the coins pushed below land in map itself.
  auto& objects = map["layers"][1]["objects"];
  // The size is tested before each push: at 5000 objects one more is added, and the loop ends at
  // 5001, the number the message must show.
  for (std::size_t id = 1000; objects.size() <= game::LevelMapLoader::MaxObjects; ++id) {
    objects.push_back({{"id", id}, {"type", "Coin"}, {"x", 320}, {"y", 320}, {"point", true}});
  }
  std::ofstream(folder / "crowd.tmj") << map.dump();
  const ProgramRun run = RunHeadless(folder / "data", {"--level", (folder / "crowd.tmj").string()});
  EXPECT_NE(run.exitCode, -1) << "the game hung or died: " << run.err;
  EXPECT_NE(run.err.find("layer \"Objects\": brings the map's objects to 5001, more than the 5000 "
                         "a level may hold"),
            std::string::npos)
      << run.err;
}

}  // namespace
