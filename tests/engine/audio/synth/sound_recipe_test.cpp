/*
 * Checks the parser that turns the JSON text of a synthesised sound into a sequence of instruments
 * and notes. Parse returns a result holding either a sequence or an error text, so the tests read
 * the sequence on success and search the error on failure. Note names are also tested on their own
 * through ParseNoteName, which reports success by its return value and writes the note number to
 * its second argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/synth/sound_recipe.h"

namespace {

using engine::synth::SoundRecipe;

TEST(SoundRecipeTest, ReadsEveryFieldAndFillsDefaults) {
  auto r = SoundRecipe::Parse(R"({
    "name": "zap", "tempo": 90, "seed": 7, "gain": 0.5, "loopBeats": 4,
    "instruments": {
      "a": { "wave": "saw", "duty": 0.3, "volume": 0.9, "attack": 0.01, "decay": 0.2,
             "sustain": 0.4, "release": 0.3, "noise": 0.2,
             "slide": { "semitones": -5, "time": 0.1 }, "vibrato": { "depth": 0.5, "rate": 4 },
             "lowPass": { "cutoff": 2000, "resonance": 2 } },
      "b": {} },
    "notes": [ { "start": 1, "length": 0.5, "pitch": "A4", "instrument": "a", "velocity": 0.5 },
               { "pitch": 60, "instrument": "b" },
               { "hz": 100, "instrument": "b" } ] })",
                              "zap.json");
  ASSERT_TRUE(r.sequence) << r.error;
  const auto& s = *r.sequence;
  EXPECT_EQ(s.name, "zap");
  EXPECT_EQ(s.tempo, 90);
  EXPECT_EQ(s.seed, 7u);
  EXPECT_EQ(s.loopBeats, 4);
  ASSERT_EQ(s.instruments.size(), 2u);
  const auto& a = s.instruments[0];
  EXPECT_EQ(a.wave, engine::synth::Waveform::Saw);
  EXPECT_FLOAT_EQ(a.slideSemitones, -5);
  EXPECT_FLOAT_EQ(a.lowPassHz, 2000);
  EXPECT_FLOAT_EQ(a.envelope.release, 0.3f);
  // Instrument b is an empty object, so its wave comes from the defaults.
  EXPECT_EQ(s.instruments[1].wave, engine::synth::Waveform::Square);
  ASSERT_EQ(s.notes.size(), 3u);
  EXPECT_NEAR(s.notes[0].frequency, 440, 1e-9);
  // A number as pitch is a MIDI note: 440 * 2^((60 - 69) / 12) = 261.6256 Hz.
  EXPECT_NEAR(s.notes[1].frequency, 261.6256, 1e-3);
  // A note given in hz bypasses the note scale, so the value must come back exactly.
  EXPECT_EQ(s.notes[2].frequency, 100);
  EXPECT_EQ(s.notes[1].start, 0);
  EXPECT_EQ(s.notes[1].length, 1);
}

TEST(SoundRecipeTest, NoteNames) {
  struct Case {
    const char* name;
    // C4 is 60, so C of octave n is 12 * (n + 1): Bb2 is 36 + 10 = 46, and B9 is 120 + 11 = 131,
    // above MIDI's usual top of 127.
    double midi;
  };
  for (const Case c : {Case{"C4", 60}, Case{"A4", 69}, Case{"F#3", 54}, Case{"Bb2", 46},
                       Case{"c-1", 0}, Case{"B9", 131}}) {
    // Starts at -1 so that an untouched output cannot pass for c-1, whose number is 0.
    double midi = -1;
    EXPECT_TRUE(engine::synth::ParseNoteName(c.name, midi)) << c.name;
    EXPECT_EQ(midi, c.midi) << c.name;
  }
  for (const char* bad : {"", "H4", "C", "C#", "C44", "4C", "C4x"}) {
    double midi = 0;
    EXPECT_FALSE(engine::synth::ParseNoteName(bad, midi)) << bad;
  }
}

TEST(SoundRecipeTest, BadRecipesSayWhatIsWrong) {
  // Has no outer braces, so that cases can splice it in between their own and add only the part
  // under test.
  const std::string inst = R"("instruments": {"i": {}})";
  struct Case {
    std::string text;
    // Only a part of the message; the check is a substring search.
    const char* reason;
  };
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"[]", "the recipe must be an object"},
      {R"({"notes": []})", "instruments must be an object"},
      {"{" + inst + "}", "notes must be an array"},
      {"{" + inst + R"(, "notes": [], "tempo": "fast"})", "recipe.tempo must be a number"},
      {"{" + inst + R"(, "notes": [], "tempo": 0})", "recipe.tempo is 0, outside 1..1000"},
      {"{" + inst + R"(, "notes": [], "tmepo": 90})", "unknown key \"tmepo\""},
      {R"({"instruments": {"i": {"atack": 1}}, "notes": []})", "instruments.i has unknown key"},
      {R"({"instruments": {"i": {"wave": "piano"}}, "notes": []})", "instruments.i.wave must be"},
      {R"({"instruments": {"i": {"volume": 2}}, "notes": []})", "instruments.i.volume is 2"},
      {R"({"instruments": {"i": {"slide": 3}}, "notes": []})", "slide must be an object"},
      {"{" + inst + R"(, "notes": [{"instrument": "i"}]})", "notes[0] needs exactly one of"},
      {"{" + inst + R"(, "notes": [{"instrument": "i", "pitch": 60, "hz": 9}]})", "exactly one"},
      {"{" + inst + R"(, "notes": [{"instrument": "i", "pitch": "Q4"}]})", "no note name"},
      {"{" + inst + R"(, "notes": [{"instrument": "j", "pitch": 60}]})", "\"j\" is not defined"},
      {"{" + inst + R"(, "notes": [{"pitch": 60}]})", "notes[0].instrument must name"},
      {"{" + inst + R"(, "notes": [{"instrument": "i", "pitch": 60, "length": -1}]})",
       "notes[0].length is -1"},
  };
  for (const Case& c : cases) {
    auto r = SoundRecipe::Parse(c.text, "bad.json");
    EXPECT_FALSE(r.sequence) << c.text;
    EXPECT_NE(r.error.find("bad.json"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.text << " -> " << r.error;
  }
  // LoadClip must give an empty result for a file that does not exist.
  EXPECT_FALSE(SoundRecipe::LoadClip("/nonexistent/recipe.json"));
}

}  // namespace
