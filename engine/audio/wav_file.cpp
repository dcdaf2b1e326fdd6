/*
 * Reads and writes RIFF/WAVE audio. Decoding walks the chunks of a byte buffer, checks the format
 * and turns each sample into a float; encoding writes a fixed 44-byte header and then 16-bit
 * samples. Numbers are put together and taken apart byte by byte, because the format is
 * little-endian whatever the machine's own order. The helpers report errors as strings, an empty
 * one meaning success, and the checks come before the sample loop, which relies on them.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr int kMaxRate = 768000;

std::uint32_t ReadU32(const unsigned char* p) {
  // The top byte is widened to unsigned first, as it may reach the sign bit of an int when shifted
  // by 24.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void PutU16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int blockAlign = 0;
};

// What the walk found. The data pointer refers into the caller's bytes and lasts only as long as
// they do.
struct Chunks {
  std::optional<Format> format;
  const unsigned char* data = nullptr;
  std::size_t dataBytes = 0;
};

std::string ParseFormat(const unsigned char* p, std::uint32_t size, Format& f) {
  if (size < 16) return "fmt chunk is " + std::to_string(size) + " bytes, needs at least 16";
  f.tag = ReadU16(p);
  f.channels = ReadU16(p + 2);
  // Capped at one above the limit, so that a huge rate fits an int and still fails the range check
  // below: 4000000000 becomes 768001.
  f.rate = static_cast<int>(std::min<std::uint32_t>(ReadU32(p + 4), kMaxRate + 1));
  f.blockAlign = ReadU16(p + 12);
  f.bits = ReadU16(p + 14);
  if (f.tag == kFormatExtensible) {
    if (size < 40) return "extensible fmt chunk is too short for its sub-format";
    f.tag = ReadU16(p + 24);  // the first two bytes of the sub-format GUID carry the old tag
  }
  if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
    return "unsupported sample format " + std::to_string(f.tag) + " (only PCM and float)";
  }
  if (f.channels < 1 || f.channels > kMaxChannels) {
    return "channel count " + std::to_string(f.channels) + " is outside 1.." +
           std::to_string(kMaxChannels);
  }
  if (f.rate < 1 || f.rate > kMaxRate)
    return "sample rate is outside 1.." + std::to_string(kMaxRate);
  const bool bitsOk = f.tag == kFormatFloat
                          ? f.bits == 32
                          : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  if (!bitsOk) return std::to_string(f.bits) + "-bit samples are not supported in this format";
  // Stereo at 16 bits needs 2 * 16 / 8 = 4. Passing this also means a block of at least 1 byte,
  // which Decode divides by.
  if (f.blockAlign != f.channels * f.bits / 8) return "block size does not match channels × bits";
  return {};
}

std::string WalkChunks(const std::vector<unsigned char>& bytes, Chunks& chunks) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return "not a RIFF/WAVE file";
  }
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const unsigned char* head = bytes.data() + pos;
    const std::uint32_t size = ReadU32(head + 4);
    // Cannot wrap below zero, because the loop condition guarantees 8 bytes from pos on.
    const std::size_t left = bytes.size() - pos - 8;
    if (std::memcmp(head, "fmt ", 4) == 0) {
      if (size > left) return "fmt chunk runs past the end of the file (truncated?)";
      Format f;
      if (std::string e = ParseFormat(head + 8, size, f); !e.empty()) return e;
      chunks.format = f;
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (size > left) {
        return "data chunk says " + std::to_string(size) + " bytes but only " +
               std::to_string(left) + " remain: the file is truncated";
      }
      // Only the position is noted, so data may come before fmt. Should either chunk occur twice,
      // the last one counts.
      chunks.data = head + 8;
      chunks.dataBytes = size;
    }
    if (size > left) break;  // an unknown chunk cut short ends the walk
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
    pos += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }
  if (!chunks.format) return "no fmt chunk before the end of the file";
  // A data chunk of 0 bytes still sets the pointer, so it passes here and decodes to no samples.
  if (!chunks.data) return "no data chunk";
  return {};
}

float DecodeSample(const unsigned char* p, const Format& f) {
  switch (f.bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 128 gives 0.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<std::int16_t>(ReadU16(p)) / 32768.0f;
    case 24: {
      // The three bytes fill the top of a 32-bit value so that their sign bit lands in its place;
      // shifting back by 8 then carries the sign down. Bytes FF FF FF become -1, not 16777215.
      std::int32_t v = static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) |
                                                 (static_cast<std::uint32_t>(p[2]) << 24));
      return static_cast<float>(v >> 8) / 8388608.0f;
    }
    default: {
      const std::uint32_t raw = ReadU32(p);
      if (f.tag == kFormatPcm)
        return static_cast<float>(static_cast<std::int32_t>(raw) / 2147483648.0);
      float v;
      std::memcpy(&v, &raw, 4);
      // A NaN or infinity would spread to whatever it is mixed with, so it becomes silence.
      return std::isfinite(v) ? v : 0.0f;
    }
  }
}

}  // namespace

ClipResult WavFile::Decode(const std::vector<unsigned char>& bytes, const std::string& name) {
  Chunks chunks;
  if (std::string e = WalkChunks(bytes, chunks); !e.empty()) return {nullptr, e};
  const Format& f = *chunks.format;
  // Whole frames only: 10 bytes in blocks of 4 make 2 frames, and the last 2 bytes are dropped.
  const std::size_t frames = chunks.dataBytes / static_cast<std::size_t>(f.blockAlign);
  std::vector<float> samples(frames * static_cast<std::size_t>(f.channels));
  const int step = f.bits / 8;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = DecodeSample(chunks.data + i * static_cast<std::size_t>(step), f);
  }
  return {std::make_shared<AudioClip>(name, f.channels, f.rate, std::move(samples)), {}};
}

short WavFile::ToPcm16(float sample) {
  const float clamped = std::clamp(sample, -1.0f, 1.0f);
  // Scaling by 32767 treats both ends alike: 1 gives 32767 and -1 gives -32767. The clamp keeps a
  // sample such as 1.5 from overflowing 16 bits.
  return static_cast<short>(std::lround(clamped * 32767.0f));
}

std::vector<unsigned char> WavFile::Header(int channels, int frequency, std::uint32_t dataBytes) {
  std::vector<unsigned char> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 of header, plus the samples.
  PutU32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, static_cast<std::uint16_t>(channels));
  PutU32(out, static_cast<std::uint32_t>(frequency));
  // Bytes per second, then bytes per frame: stereo at 44100 Hz gives 176400 and 4.
  PutU32(out, static_cast<std::uint32_t>(frequency * channels * 2));
  PutU16(out, static_cast<std::uint16_t>(channels * 2));
  PutU16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutU32(out, dataBytes);
  return out;
}

std::vector<unsigned char> WavFile::Encode(const AudioClip& clip) {
  const auto dataBytes = static_cast<std::uint32_t>(clip.pcm().size() * 2);
  std::vector<unsigned char> out = Header(clip.channels(), clip.frequency(), dataBytes);
  out.reserve(out.size() + dataBytes);
  // The cast keeps the bit pattern, so -1 is written as FF FF.
  for (std::int16_t s : clip.pcm()) PutU16(out, static_cast<std::uint16_t>(s));
  return out;
}

std::string WavFile::Save(const std::string& path, const AudioClip& clip) {
  const std::vector<unsigned char> bytes = Encode(clip);
  // An existing file is emptied on opening, so its old content is gone even if the write then
  // fails.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return "cannot create '" + path + "'";
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) return "could not write all of '" + path + "' (disk full?)";
  return {};
}

}  // namespace engine
