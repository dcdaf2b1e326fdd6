/*
 * Renders short sequences and recipe files and judges the samples by measurement: zero crossings
 * for pitch, peaks and RMS for loudness, the mean for DC offset. Tests of single features start
 * from OneNote and alter the fields they are about before calling Sequencer::Render. The envelope
 * is checked directly, without rendering. Only the determinism test compares whole renders, and it
 * compares them with each other rather than with stored audio.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/sequencer.h"
#include "engine/audio/synth/sound_recipe.h"
#include "engine/audio/wav_file.h"
#include "tests/engine/audio/audio_test_support.h"

namespace {

using engine::synth::Instrument;
using engine::synth::Sequence;
using engine::synth::Sequencer;
using engine::synth::Waveform;

// Tempo 60 makes a beat last one second, so the length in seconds can be stored as beats; a test
// that changes the tempo also changes the note's real length. Full sustain with 2 ms of attack and
// release keeps the level steady for measuring.
Sequence OneNote(Waveform wave, double hz, double seconds) {
  Sequence seq;
  seq.tempo = 60;
  Instrument in;
  in.name = "i";
  in.wave = wave;
  in.envelope = {0.002f, 0.0f, 1.0f, 0.002f};
  seq.instruments.push_back(in);
  seq.notes.push_back({0, seconds, hz, "i", 1});
  return seq;
}

// Upward zero crossings per second over [from, to) seconds: the pitch of a plain tone.
double Frequency(const engine::AudioClip& clip, double from, double to) {
  // Sample indexes are used as frame indexes, so the clip must be mono.
  const std::vector<float> s = clip.FloatSamples();
  const auto a = static_cast<std::size_t>(from * clip.frequency());
  const auto b = std::min(s.size(), static_cast<std::size_t>(to * clip.frequency()));
  int crossings = 0;
  // A plain wave crosses upwards once a period: 440 Hz over 0.8 s gives 352 crossings, and 352 /
  // 0.8 is 440 again. The loop starts at a + 1 because each step looks back one sample.
  for (std::size_t i = a + 1; i < b; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
  return crossings / (to - from);
}

float Mean(const engine::AudioClip& clip) {
  double sum = 0;
  for (std::int16_t v : clip.pcm()) sum += v / engine::AudioClip::kFullScale;
  return static_cast<float>(sum / static_cast<double>(clip.pcm().size()));
}

TEST(SequencerTest, WaveformsSoundAtTheirNotesPitch) {
  for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
    engine::ClipResult r = Sequencer::Render(OneNote(wave, 440, 1.0));
    ASSERT_TRUE(r) << r.error;
    // The window leaves out the note's start and end. One crossing more or less shifts the result
    // by 1 / 0.8 = 1.25 Hz, so 3 Hz allows for two.
    EXPECT_NEAR(Frequency(*r.clip, 0.1, 0.9), 440, 3) << static_cast<int>(wave);
  }
}

TEST(SequencerTest, SlideAndMidiPitchMoveTheFrequency) {
  Sequence seq = OneNote(Waveform::Sine, engine::synth::MidiToHz(57), 1.0);  // A3
  seq.instruments[0].slideSemitones = 12;
  seq.instruments[0].slideTime = 0.5f;
  engine::ClipResult r = Sequencer::Render(seq);
  ASSERT_TRUE(r);
  // In 0.05 s a single crossing is worth 20 Hz, and the pitch is already rising, hence the wide
  // tolerance. The second window starts after the 0.5 s slide, when 12 semitones have doubled 220
  // Hz to 440.
  EXPECT_NEAR(Frequency(*r.clip, 0.0, 0.05), 220, 25);
  EXPECT_NEAR(Frequency(*r.clip, 0.6, 0.95), 440, 4);
}

TEST(SequencerTest, EnvelopeShapesEachNote) {
  const engine::synth::Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
  struct Case {
    double t, gate;
    float level;
  };
  // With a gate of 0.05 the note is let go halfway up the attack, at level 0.5. By 0.1 s a quarter
  // of the 0.2 s release has passed, leaving 0.5 * 0.75 = 0.375: the release falls from the level
  // reached, not from full level.
  for (const Case c :
       {Case{0.05, 1, 0.5f}, Case{0.15, 1, 0.75f}, Case{0.5, 1, 0.5f}, Case{1.1, 1, 0.25f},
        Case{1.3, 1, 0}, Case{0.05, 0.05, 0.5f}, Case{0.1, 0.05, 0.375f}, Case{-1, 1, 0}}) {
    EXPECT_NEAR(env.Level(c.t, c.gate), c.level, 1e-5) << c.t << " gate " << c.gate;
  }
}

// The same recipe always renders the same samples; its seed alone changes the noise.
TEST(SequencerTest, RendersDeterministically) {
  auto recipe = engine::synth::SoundRecipe::Load(audio_test::FixturePath("four_bar_loop.json"));
  ASSERT_TRUE(recipe.sequence) << recipe.error;
  auto first = Sequencer::Render(*recipe.sequence);
  auto second = Sequencer::Render(*recipe.sequence);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first.clip->pcm(), second.clip->pcm());
  recipe.sequence->seed += 1;
  EXPECT_NE(Sequencer::Render(*recipe.sequence).clip->pcm(), first.clip->pcm());
}

TEST(SequencerTest, LoopIsExactlyItsBeatsLongAndItsTailsWrap) {
  Sequence seq = OneNote(Waveform::Sine, 440, 1);
  seq.tempo = 120;
  seq.loopBeats = 2;         // one second
  seq.notes[0].start = 1.5;  // 0.75 s to 1.25 s: a quarter second past the end
  engine::ClipResult r = Sequencer::Render(seq);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.clip->frames(), 44100);
  // A single sample could fall on a zero crossing. Ten samples are about a tenth of a period at
  // 440 Hz, so the two cannot both be near zero if the tail was wrapped to the start.
  EXPECT_GT(r.clip->Sample(100) * r.clip->Sample(100) + r.clip->Sample(110) * r.clip->Sample(110),
            0.01f);
  EXPECT_NEAR(Frequency(*r.clip, 0.0, 0.2), 440, 6);
}

TEST(SequencerTest, LoudMixesAreScaledBelowFullScale) {
  Sequence seq = OneNote(Waveform::Square, 110, 0.5);
  seq.instruments[0].volume = 1;
  // Nine equal notes in all, adding up far beyond full scale. push_back may be given an element of
  // the same vector, even when it has to reallocate.
  for (int i = 0; i < 8; ++i) seq.notes.push_back(seq.notes[0]);
  seq.gain = 4;
  engine::ClipResult r = Sequencer::Render(seq);
  ASSERT_TRUE(r);
  EXPECT_LE(r.clip->Peak(), Sequencer::kCeiling + 1e-6f);
  // With the upper bound above, this shows that the mix is scaled to the ceiling and not merely
  // made quiet.
  EXPECT_GT(r.clip->Peak(), Sequencer::kCeiling - 1e-3f);
}

TEST(SequencerTest, RefusesNotesOnMissingInstruments) {
  Sequence seq = OneNote(Waveform::Sine, 440, 0.1);
  seq.notes[0].instrument = "piano";
  engine::ClipResult r = Sequencer::Render(seq);
  EXPECT_FALSE(r);
  // The error has to name the instrument that was not found.
  EXPECT_NE(r.error.find("'piano'"), std::string::npos);
}

// The shipped examples sound clean: audible, below full scale, no DC, no silence at the start.
// Their renders stay in the test's temporary folder to be listened to.
TEST(SequencerTest, ExampleRecipesRenderClean) {
  struct Case {
    const char* file;
    double minSeconds, maxSeconds;
  };
  // The equal bounds for the loop demand a length of exactly 8 s.
  for (const Case c : {Case{"jump_boing.json", 0.15, 0.4}, Case{"coin_ding.json", 0.3, 0.6},
                       Case{"four_bar_loop.json", 8, 8}}) {
    engine::ClipResult r = engine::synth::SoundRecipe::LoadClip(audio_test::FixturePath(c.file));
    ASSERT_TRUE(r) << r.error;
    const engine::AudioClip& clip = *r.clip;
    EXPECT_GE(clip.length(), c.minSeconds) << c.file;
    EXPECT_LE(clip.length(), c.maxSeconds) << c.file;
    EXPECT_LE(clip.Peak(), Sequencer::kCeiling + 1e-6f) << c.file;
    EXPECT_GT(clip.Rms(), 0.05f) << c.file;
    EXPECT_LT(std::fabs(Mean(clip)), 0.005f) << c.file;
    // Sound must begin within 10 ms. FirstLoudFrame returns -1 for a clip with no loud sample,
    // which would pass here; the RMS check above is what fails on silence.
    EXPECT_LT(audio_test::FirstLoudFrame(clip, 0.01f), 0.01 * clip.frequency()) << c.file;
    const std::string wav = audio_test::TempPath(std::string(c.file) + ".wav");
    EXPECT_EQ(engine::WavFile::Save(wav, clip), "");
  }
}

}  // namespace
