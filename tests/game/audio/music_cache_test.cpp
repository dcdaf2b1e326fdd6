#include "game/audio/music_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/audio/synth/sound_recipe.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using game::MusicCache;
using game::MusicLoop;

// A short piece with an intro, so the loop start travels through the cache too.
const char* kRecipe = R"({
  "introBeats": 1,
  "intro": { "name": "Tune", "tempo": 60, "instruments": { "i": { "wave": "sine" } },
             "notes": [ { "start": 0, "length": 1, "pitch": "A4", "instrument": "i" } ] },
  "loop": { "name": "Tune", "tempo": 60, "loopBeats": 1, "instruments": { "i": { "wave": "square" } },
            "notes": [ { "start": 0.5, "length": 0.4, "pitch": "A5", "instrument": "i" } ] } })";

struct MusicCacheTest : ::testing::Test {
  testing_support::TempFolder dir{"pt-music-cache"};
  fs::path recipe = dir / "tune.json";
  fs::path cache = dir / "cache" / "tune.music";
  MusicLoop fresh;

  void SetUp() override {
    std::ofstream(recipe) << kRecipe;
    fresh = game::MusicLoopLoader::Parse(kRecipe, recipe.string());
    ASSERT_TRUE(fresh) << fresh.error;
  }
  MusicLoop Load() { return MusicCache::Load(recipe.string(), cache); }
  static void ExpectSame(const MusicLoop& music, const MusicLoop& expected) {
    ASSERT_TRUE(music) << music.error;
    EXPECT_EQ(music.clip->pcm(), expected.clip->pcm());
    EXPECT_EQ(music.clip->frequency(), expected.clip->frequency());
    EXPECT_EQ(music.clip->channels(), expected.clip->channels());
    EXPECT_EQ(music.clip->name(), expected.clip->name());
    EXPECT_EQ(music.loopStartTime, expected.loopStartTime);
  }
};

// The first start renders and writes the file; the next reads back the very same samples.
TEST_F(MusicCacheTest, TheSecondLoadReadsTheSameMusicBack) {
  ExpectSame(Load(), fresh);
  ASSERT_TRUE(fs::exists(cache));
  const auto written = fs::last_write_time(cache);
  ExpectSame(Load(), fresh);
  EXPECT_EQ(fs::last_write_time(cache), written) << "the file was rendered and written again";
}

// A file that does not hold this recipe's samples is ignored: the music is rendered again, and
// the file rewritten so the next start is quick again.
TEST_F(MusicCacheTest, ADamagedOrStaleFileIsRenderedAnewAndRewritten) {
  const std::function<void(const fs::path&)> damages[] = {
      [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); },
      [](const fs::path& f) { fs::resize_file(f, 10); },
      [](const fs::path& f) {
        std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(fs::file_size(f) - 7));
        file.put('\x7f');
      },
      [](const fs::path& f) {
        std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(40);  // the sample count
        file.write("\xff\xff\xff\xff\xff\xff\xff\x7f", 8);
      },
      [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "not music"; },
  };
  for (std::size_t i = 0; i < std::size(damages); ++i) {
    SCOPED_TRACE("damage " + std::to_string(i));
    ExpectSame(Load(), fresh);
    damages[i](cache);
    ExpectSame(Load(), fresh);
    const auto written = fs::last_write_time(cache);
    ExpectSame(Load(), fresh);  // from the rewritten file, which stays as it is
    EXPECT_EQ(fs::last_write_time(cache), written);
  }
}

// A changed recipe is another piece of music: the file of the old one is not played.
TEST_F(MusicCacheTest, AChangedRecipeIsNotAnsweredFromTheOldFile) {
  ExpectSame(Load(), fresh);
  std::string changed = kRecipe;
  changed.replace(changed.find("A5"), 2, "C5");
  std::ofstream(recipe, std::ios::trunc) << changed;
  const MusicLoop expected = game::MusicLoopLoader::Parse(changed, recipe.string());
  ExpectSame(Load(), expected);
}

// A sound effect goes through the same file: synthesised once, then read back; a recipe that
// cannot be made still says why, and leaves no file.
TEST_F(MusicCacheTest, EffectsAreSynthesisedOnceAndReadBack) {
  const fs::path effect = dir / "ping.json";
  const fs::path file = dir / "cache" / "effects" / "ping.sound";
  std::ofstream(effect)
      << R"({ "name": "Ping", "tempo": 120, "instruments": { "i": { "wave": "sine" } },
    "notes": [ { "start": 0, "length": 0.5, "pitch": "C6", "instrument": "i" } ] })";
  const engine::ClipResult expected = engine::synth::SoundRecipe::LoadClip(effect.string());
  ASSERT_TRUE(expected) << expected.error;
  const engine::ClipResult first = MusicCache::LoadEffect(effect.string(), file);
  ASSERT_TRUE(first) << first.error;
  ASSERT_TRUE(fs::exists(file));
  const auto written = fs::last_write_time(file);
  const engine::ClipResult again = MusicCache::LoadEffect(effect.string(), file);
  ASSERT_TRUE(again) << again.error;
  EXPECT_EQ(fs::last_write_time(file), written) << "synthesised and written again";
  for (const engine::ClipResult* clip : {&first, &again}) {
    EXPECT_EQ(clip->clip->pcm(), expected.clip->pcm());
    EXPECT_EQ(clip->clip->name(), expected.clip->name());
    EXPECT_EQ(clip->clip->frequency(), expected.clip->frequency());
  }

  std::ofstream(effect, std::ios::trunc) << R"({ "name": "Ping" })";
  const fs::path other = dir / "cache" / "effects" / "broken.sound";
  const engine::ClipResult broken = MusicCache::LoadEffect(effect.string(), other);
  EXPECT_FALSE(broken);
  EXPECT_NE(broken.error.find("ping.json"), std::string::npos) << broken.error;
  EXPECT_FALSE(fs::exists(other));
  EXPECT_FALSE(MusicCache::LoadEffect((dir / "none.json").string(), other));
}

}  // namespace
