/*
 * Checks how sound files become clips and back. MakeWav builds files byte by byte, independently
 * of the encoder under test, so decoding can be checked against known bits and encoding against
 * known bytes. Decode and Load return a ClipResult that tests true when it holds a clip and
 * otherwise carries an error text. The Ogg tests run a stored tone, whole and cut, through the
 * same AudioClip calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_file.h"
#include "tests/engine/audio/audio_test_support.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Appends the low n bytes of v, least significant first, as RIFF stores its numbers: Put(b, 8000,
// 2) adds 0x40, 0x1F.
void Put(Bytes& b, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A RIFF file with one fmt chunk and one data chunk, fields as given.
Bytes MakeWav(int tag, int channels, int rate, int bits, const Bytes& data) {
  // The header comes to 44 bytes, with the tag at 20, channels at 22, rate at 24, block size at
  // 32, bits at 34 and data size at 40. Tests below patch and cut at these offsets, so a new
  // layout must move them too.
  Bytes b = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own 8-byte chunk header: 44 - 8 = 36 plus the data.
  Put(b, 36 + static_cast<std::uint32_t>(data.size()), 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(b, 16, 4);
  Put(b, tag, 2);
  Put(b, channels, 2);
  Put(b, rate, 4);
  Put(b, rate * channels * bits / 8, 4);
  Put(b, channels * bits / 8, 2);
  Put(b, bits, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put(b, static_cast<std::uint32_t>(data.size()), 4);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(WavFileTest, EncodeThenDecodeKeepsLayoutAndSamples) {
  auto clip = audio_test::Sine(0.1, 440, 22050);
  engine::ClipResult back = engine::WavFile::Decode(engine::WavFile::Encode(*clip), "x");
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(back.clip->channels(), 1);
  EXPECT_EQ(back.clip->frequency(), 22050);
  ASSERT_EQ(back.clip->frames(), clip->frames());
  for (int i = 0; i < clip->frames(); ++i) {
    ASSERT_EQ(back.clip->pcm()[i], clip->pcm()[i]) << i;
  }
}

TEST(WavFileTest, DecodesEverySampleFormat) {
  struct Case {
    int tag, bits;
    Bytes sample;  // one mono sample
    float expected;
  };
  // Tag 1 is integer PCM, tag 3 is float. 8-bit samples are unsigned around 128, so 0xC0 gives
  // (192 - 128) / 128 = 0.5; wider integers are signed and little-endian, so 0x00 0xC0 is -16384 /
  // 32768 = -0.5.
  const Case cases[] = {
      {1, 8, {0xC0}, 0.5f},
      {1, 16, {0x00, 0xC0}, -0.5f},
      {1, 24, {0x00, 0x00, 0x40}, 0.5f},
      {1, 32, {0x00, 0x00, 0x00, 0xC0}, -0.5f},
      {3, 32, {0x00, 0x00, 0x00, 0x3F}, 0.5f},
  };
  for (const Case& c : cases) {
    engine::ClipResult r = engine::WavFile::Decode(MakeWav(c.tag, 1, 8000, c.bits, c.sample), "x");
    ASSERT_TRUE(r) << c.bits << ": " << r.error;
    EXPECT_FLOAT_EQ(r.clip->Sample(0), c.expected) << c.bits << "-bit";
  }
}

TEST(WavFileTest, SkipsUnknownChunksIncludingOddSizedOnes) {
  Bytes b = MakeWav(1, 1, 8000, 16, {0x00, 0x40});
  // Insert a 3-byte "LIST" chunk (padded to 4) between "WAVE" and "fmt ".
  const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // The first chunk starts at offset 12. A reader that skipped 3 bytes instead of 4 would look for
  // fmt one byte early.
  b.insert(b.begin() + 12, list.begin(), list.end());
  engine::ClipResult r = engine::WavFile::Decode(b, "x");
  ASSERT_TRUE(r) << r.error;
  EXPECT_FLOAT_EQ(r.clip->Sample(0), 0.5f);
}

// Clips are held as 16-bit samples: a 16-bit file comes through unchanged, and what lies beyond
// full scale (or is no number at all, from a broken synthesis) is clamped, never wrapped.
TEST(WavFileTest, ClipsHoldSixteenBitSamplesClampedToFullScale) {
  // Scaling is by 32768, so 1.0 comes to 32768 and is clamped to 32767, while -1.0 fits exactly.
  const std::pair<float, std::int16_t> cases[] = {
      {0.0f, 0},       {0.5f, 16384}, {-1.0f, -32768},   {1.0f, 32767},   {3.0f, 32767},
      {-3.0f, -32768}, {NAN, 0},      {INFINITY, 32767}, {-0.25f, -8192}, {1.0f / 32768, 1},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(engine::AudioClip::ToPcm(value), expected) << value;
  }
  const Bytes extremes = {0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00};  // -32768, 32767, 1
  engine::ClipResult r = engine::WavFile::Decode(MakeWav(1, 1, 8000, 16, extremes), "x");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.clip->pcm(), (std::vector<std::int16_t>{-32768, 32767, 1}));
  // Comparing whole files also pins the encoder's header, not just its samples.
  EXPECT_EQ(engine::WavFile::Encode(*r.clip), MakeWav(1, 1, 8000, 16, extremes));
}

TEST(WavFileTest, RefusesBrokenFilesWithAReason) {
  const Bytes good = MakeWav(1, 2, 44100, 16, Bytes(400, 0));
  // Copies good and overwrites n bytes from offset at, low byte first; b.at throws if an offset
  // falls outside the file.
  auto with = [&](std::size_t at, std::uint32_t value, int n) {
    Bytes b = good;
    for (int i = 0; i < n; ++i) b.at(at + i) = static_cast<unsigned char>(value >> (8 * i));
    return b;
  };
  struct Case {
    const char* what;
    Bytes bytes;
    const char* reason;
  };
  // The cuts follow the layout: 36 bytes end just after fmt, while 24 leave only 4 of its 16
  // bytes. The block size is 2 * 16 / 8 = 4, so 3 contradicts the other fields.
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE"},
      {"not wave", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE"},
      {"cut in data", Bytes(good.begin(), good.end() - 100), "truncated"},
      {"cut before data", Bytes(good.begin(), good.begin() + 36), "no data chunk"},
      {"cut in fmt", Bytes(good.begin(), good.begin() + 24), "fmt chunk runs past"},
      {"adpcm", with(20, 2, 2), "unsupported sample format"},
      {"no channels", with(22, 0, 2), "channel count"},
      {"zero rate", with(24, 0, 4), "sample rate"},
      {"12-bit", with(34, 12, 2), "12-bit"},
      {"bad block", with(32, 3, 2), "block size"},
      {"huge data size", with(40, 0xFFFFFFF0u, 4), "truncated"},
  };
  for (const Case& c : cases) {
    engine::ClipResult r = engine::WavFile::Decode(c.bytes, "x");
    EXPECT_FALSE(r) << c.what;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
  }
}

// Every prefix and a run of byte flips of a valid file: each either decodes or says why not.
TEST(WavFileTest, SurvivesEveryTruncationAndGarbage) {
  const Bytes good = MakeWav(1, 2, 44100, 16, Bytes(64, 0x11));
  for (std::size_t n = 0; n < good.size(); ++n) {
    engine::ClipResult r = engine::WavFile::Decode(Bytes(good.begin(), good.begin() + n), "x");
    EXPECT_TRUE(r || !r.error.empty());
  }
  std::uint32_t x = 12345;
  for (int i = 0; i < 2000; ++i) {
    Bytes b = good;
    x = x * 1664525u + 1013904223u;
    // One byte changes per round, at offset 12 or later, so the RIFF and WAVE tags stay whole and
    // the damage reaches the chunk parsing. The fixed seed makes failures repeatable.
    b[12 + x % (b.size() - 12)] = static_cast<unsigned char>(x >> 24);
    engine::ClipResult r = engine::WavFile::Decode(b, "x");
    EXPECT_TRUE(r || !r.error.empty());
  }
}

TEST(AudioClipTest, LoadTellsFormatsApartByContentAndNamesThePath) {
  const std::string garbage = audio_test::TempPath("garbage.wav");
  std::ofstream(garbage, std::ios::binary) << "this is not a sound";
  engine::ClipResult bad = engine::AudioClip::Load(garbage);
  EXPECT_FALSE(bad);
  EXPECT_NE(bad.error.find(garbage), std::string::npos);
  EXPECT_FALSE(engine::AudioClip::Load(audio_test::TempPath("missing.wav")));

  const std::string saved = audio_test::TempPath("saved.wav");
  ASSERT_EQ(engine::WavFile::Save(saved, *audio_test::Sine(0.05)), "");
  EXPECT_TRUE(engine::AudioClip::Load(saved));
}

TEST(OggFileTest, DecodesAVorbisFile) {
  engine::ClipResult r = engine::AudioClip::Load(audio_test::FixturePath("tone_440hz.ogg"));
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.clip->channels(), 1);
  EXPECT_EQ(r.clip->frequency(), 22050);
  EXPECT_NEAR(r.clip->length(), 0.25, 0.01);
  EXPECT_NEAR(r.clip->Rms(), 0.5 / std::sqrt(2.0), 0.03);  // a 0.5 sine survives encoding
}

TEST(OggFileTest, RefusesDamagedStreams) {
  std::ifstream in(audio_test::FixturePath("tone_440hz.ogg"), std::ios::binary);
  const Bytes good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A missing fixture would read as empty; stopping here also keeps both cuts inside the data.
  ASSERT_GT(good.size(), 200u);
  EXPECT_FALSE(engine::AudioClip::Decode(Bytes{'O', 'g', 'g', 'S', 1, 2, 3}, "x"));
  for (std::size_t cut : {std::size_t{30}, good.size() / 3}) {
    engine::ClipResult r = engine::AudioClip::Decode(Bytes(good.begin(), good.begin() + cut), "x");
    // A cut stream may still yield the audio before the cut, so either a clip or a reason is
    // accepted.
    EXPECT_TRUE(r || !r.error.empty()) << cut;
  }
}

}  // namespace
