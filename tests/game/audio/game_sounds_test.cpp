#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/synth/sequencer.h"
#include "engine/audio/wav_file.h"
#include "game/audio/game_sounds.h"
#include "game/audio/music_loop.h"
#include "game/core/asset_path.h"
#include "tests/support/game_fixture.h"

namespace {

using game::GameSounds;
using game::MusicLoop;
using game::MusicLoopLoader;

class GameSoundsTest : public testing_support::GameTest {
 protected:
  GameSoundsTest() { game::AssetPath::SetRoot(std::string(PT_SOURCE_DIR) + "/assets"); }
};

// How far apart neighbouring samples lie on average: the yardstick for a click.
double MeanStep(const std::vector<float>& s) {
  double sum = 0;
  for (std::size_t i = 1; i < s.size(); ++i) sum += std::fabs(s[i] - s[i - 1]);
  return sum / static_cast<double>(s.size() - 1);
}

// Every named sound exists, is audible, never clips and stays short; the WAVs land in
// PT_SOUND_DUMP when it is set, for listening.
TEST_F(GameSoundsTest, EveryNamedSoundIsAudibleShortAndBelowTheCeiling) {
  const char* dump = std::getenv("PT_SOUND_DUMP");
  for (const auto& table :
       {GameSounds::PlayerSounds(), GameSounds::InterfaceSounds(), GameSounds::WorldSounds()}) {
    for (const game::Sound& sound : table) {
      ASSERT_TRUE(sound.clip) << sound.name;
      EXPECT_GT(sound.clip->Peak(), 0.2f) << sound.name;
      EXPECT_LE(sound.clip->Peak(), engine::synth::Sequencer::kCeiling) << sound.name;
      EXPECT_LT(sound.clip->length(), 3.0) << sound.name;
      if (dump) engine::WavFile::Save(std::string(dump) + "/" + sound.name + ".wav", *sound.clip);
    }
  }
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

// Each piece has an intro, loops 4 to 16 bars, and neither the intro's end nor the loop's seam
// jumps further than the music itself moves from one sample to the next.
TEST_F(GameSoundsTest, MusicLoopsJoinWithoutAClick) {
  const char* dump = std::getenv("PT_SOUND_DUMP");
  for (const char* name : {"menu", "meadow", "caverns", "peaks"}) {
    const MusicLoop music = GameSounds::Music(name);
    ASSERT_TRUE(music) << music.error;
    const std::vector<float> s = music.clip->FloatSamples();
    const auto loopStart = static_cast<std::size_t>(
        std::lround(static_cast<double>(music.loopStartTime) * music.clip->frequency()));
    const double body = music.clip->length() - music.loopStartTime;
    EXPECT_GT(music.loopStartTime, 1.0f) << name;
    EXPECT_GE(body, 8.0) << name;
    EXPECT_LE(body, 40.0) << name;
    EXPECT_LE(music.clip->Peak(), engine::synth::Sequencer::kCeiling) << name;
    EXPECT_GT(music.clip->Rms(), 0.03f) << name;
    const double limit = std::max(6 * MeanStep(s), 0.02);
    EXPECT_LT(std::fabs(s[loopStart] - s.back()), limit) << name << " loop seam";
    EXPECT_LT(std::fabs(s[loopStart] - s[loopStart - 1]), limit) << name << " intro join";
    if (dump) engine::WavFile::Save(std::string(dump) + "/" + name + ".wav", *music.clip);
  }
}

// The intro ends on the very sample the body ends on, so entering the body from the intro
// sounds the same as entering it from its own end.
TEST(MusicLoopLoaderTest, IntroEndsWhereTheBodyEnds) {
  const std::string text = R"({
    "introBeats": 1,
    "intro": { "tempo": 60, "instruments": { "i": { "wave": "sine", "release": 0.5 } },
               "notes": [ { "start": 0, "length": 1, "pitch": "A4", "instrument": "i" } ] },
    "loop": { "tempo": 60, "loopBeats": 1, "instruments": { "i": { "wave": "square" } },
              "notes": [ { "start": 0.5, "length": 0.6, "pitch": "A5", "instrument": "i" } ] } })";
  const MusicLoop music = MusicLoopLoader::Parse(text, "test");
  ASSERT_TRUE(music) << music.error;
  EXPECT_FLOAT_EQ(music.loopStartTime, 1.0f);
  EXPECT_NEAR(music.clip->length(), 2.0, 1e-3);
  const std::vector<float> s = music.clip->FloatSamples();
  EXPECT_GT(std::fabs(s.back()), 0.05f);
  EXPECT_NEAR(s[44099], s.back(), 1e-6);
  float middle = 0;  // the intro itself is untouched before the blend
  for (int i = 20000; i < 24000; ++i) middle = std::max(middle, std::fabs(s[i]));
  EXPECT_GT(middle, 0.05f);
}

TEST(MusicLoopLoaderTest, BrokenFilesSayWhatIsWrong) {
  const std::string loop = R"({ "tempo": 60, "loopBeats": 1, "instruments": { "i": {} },
                                "notes": [ { "start": 0, "pitch": "A4", "instrument": "i" } ] })";
  const std::string once = R"({ "tempo": 60, "instruments": { "i": {} },
                                "notes": [ { "start": 0, "pitch": "A4", "instrument": "i" } ] })";
  const std::string fast = R"({ "tempo": 90, "instruments": { "i": {} },
                                "notes": [ { "start": 0, "pitch": "A4", "instrument": "i" } ] })";
  struct Case {
    std::string text, error;
  };
  for (const Case& c :
       {Case{"[]", "not a JSON object"},
        Case{R"({"loop":)" + loop + R"(, "tempo": 3})", "unknown key \"tempo\""},
        Case{"{}", "needs a \"loop\" recipe"},
        Case{R"({"loop":)" + once + "}", "needs \"loopBeats\""},
        Case{R"({"loop":)" + loop + R"(, "intro":)" + once + "}", "come together"},
        Case{R"({"loop":)" + loop + R"(, "introBeats": 1, "intro":)" + fast + "}", "same tempo"}}) {
    const MusicLoop music = MusicLoopLoader::Parse(c.text, "m.json");
    EXPECT_FALSE(music) << c.text;
    EXPECT_NE(music.error.find(c.error), std::string::npos) << music.error;
  }
}

}  // namespace
