/*
 * Feeds manifest text to the parser against a temporary folder and checks both the parsed result
 * and the wording of its errors. The folder matters because the parser looks up each listed level
 * on disk, so valid cases name the two small files the fixture creates. The last test loads the
 * manifest in the assets folder instead.
 */
#include "game/level/world_manifest.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// gtest builds a new fixture object for each test, so each test gets its own folder and removes it
// at the end.
class WorldManifestTest : public ::testing::Test {
 protected:
  WorldManifestTest() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer; the string
    // then holds the real path.
    std::string pattern = (fs::temp_directory_path() / "pt-worlds-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
    fs::create_directories(folder / "w1");
    // The files contain only an empty JSON object: they have to exist, but the parser does not
    // need a real map in them.
    for (const char* level : {"w1/a.tmj", "w1/b.tmj"}) std::ofstream(folder / level) << "{}";
  }
  ~WorldManifestTest() override {
    // The error_code overload reports a failed removal without throwing, since an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  game::WorldManifestLoadResult Parse(const std::string& text) {
    return game::ParseWorldManifest(text, "worlds.json", folder);
  }

  fs::path folder;
};

TEST_F(WorldManifestTest, ListsWorldsRegionsAndLevelsInPlayOrder) {
  const auto result = Parse(R"({"worlds":[{"name":"Meadow","regions":[
      {"name":"One","levels":["w1/a.tmj"]},{"name":"Two","levels":["w1/b.tmj"]},
      {"name":"Later","levels":[]}]}]})");
  ASSERT_TRUE(result.ok()) << result.ErrorText();
  const game::WorldManifest& manifest = *result.manifest;
  ASSERT_EQ(manifest.worlds.size(), 1u);
  EXPECT_EQ(manifest.worlds[0].name, "Meadow");
  EXPECT_EQ(manifest.worlds[0].regions.size(), 3u) << "an empty region is allowed";
  // All three numbers count from 1: world 1, region 2, level 1 is the only level of "Two". A level
  // or world that does not exist gives an empty path, as the next two checks show.
  EXPECT_EQ(manifest.LevelFile(1, 2, 1), folder / "w1/b.tmj");
  EXPECT_TRUE(manifest.LevelFile(1, 3, 1).empty());
  EXPECT_TRUE(manifest.LevelFile(2, 1, 1).empty());
}

TEST_F(WorldManifestTest, BrokenManifestsSayWhatToFix) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each text breaks one rule. The duplicate case spells the same file in two ways, so comparing
  // the raw strings would miss it.
  const Case cases[] = {
      {R"({"worlds":[)", "worlds.json: not valid JSON ("},
      {R"({"levels":[]})",
       "worlds.json: expected {\"worlds\": [...]}: the manifest lists the worlds in play order"},
      {R"({"worlds":[{"regions":[{"levels":["w1/a.tmj","w1/./a.tmj"]}]}]})",
       "worlds.json: world 1: region 1: level \"w1/./a.tmj\" is listed twice: each map is one "
       "level"},
      {R"({"worlds":[{"regions":[{"levels":["w1/gone.tmj"]}]}]})",
       "worlds.json: world 1: region 1: level \"w1/gone.tmj\" not found: create the map or fix the "
       "path"},
      {R"({"worlds":[{"regions":[{"levels":["../../etc/passwd"]}]}]})",
       "worlds.json: world 1: region 1: level \"../../etc/passwd\" should be a path inside the "
       "manifest's folder"},
      {R"({"worlds":[{"regions":[{"levels":[3]}]}]})",
       "worlds.json: world 1: region 1: a level should be the path of its map, as a string"},
      {R"({"worlds":[{"regions":[{"levels":[]},{"levels":["w1/a.tmj"]}]}]})",
       "worlds.json: world 1: its first region has no level: a world opens at region 1, level 1"},
  };
  for (const Case& c : cases) {
    const auto result = Parse(c.text);
    ASSERT_FALSE(result.ok()) << c.text;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // error begins with the message. The JSON case needs this, as its expected text stops at the
    // bracket before the parser's detail.
    EXPECT_EQ(result.errors.front().rfind(c.message, 0), 0u) << result.ErrorText();
  }
}

TEST_F(WorldManifestTest, TheShippedManifestIsValid) {
  const auto result =
      game::LoadWorldManifest(fs::path(PT_SOURCE_DIR) / "assets" / "levels" / "worlds.json");
  ASSERT_TRUE(result.ok()) << result.ErrorText();
  EXPECT_FALSE(result.manifest->worlds.empty());
}

}  // namespace
