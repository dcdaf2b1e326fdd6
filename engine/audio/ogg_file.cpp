/*
 * Decodes a whole Ogg Vorbis file held in memory into one clip. libvorbisfile pulls the bytes
 * through callbacks that work on a MemoryStream as if it were a file. Decode checks the header,
 * lets ReadAll gather the interleaved float samples, and closes the decoder before it builds the
 * clip. Failures come back as a text beside a null clip.
 */
#include "engine/audio/ogg_file.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Hard ceiling on decoded size (about 25 minutes of stereo at 48 kHz): a corrupt header must
// not make us allocate without bound.
constexpr std::size_t kMaxSamples = std::size_t{1} << 27;

struct MemoryStream {
  const std::vector<unsigned char>* bytes;
  std::size_t pos = 0;
};

std::size_t ReadCallback(void* dst, std::size_t size, std::size_t count, void* source) {
  auto* s = static_cast<MemoryStream*>(source);
  const std::size_t want = size * count;
  // `pos` never exceeds the size, because SeekCallback refuses such targets, so the subtraction
  // cannot wrap. Near the end the read is short, and then 0, which marks the end of the data.
  const std::size_t n = std::min(want, s->bytes->size() - s->pos);
  std::memcpy(dst, s->bytes->data() + s->pos, n);
  s->pos += n;
  return size ? n / size : 0;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<MemoryStream*>(source);
  const auto size = static_cast<ogg_int64_t>(s->bytes->size());
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->pos)
                                          : size;
  const ogg_int64_t target = base + offset;
  // A target equal to the size is allowed: it is the end of the file. With 1000 bytes, SEEK_END
  // and -100 give 900. A refused seek leaves the position as it was.
  if (target < 0 || target > size) return -1;
  s->pos = static_cast<std::size_t>(target);
  return 0;
}

long TellCallback(void* source) {
  return static_cast<long>(static_cast<MemoryStream*>(source)->pos);
}

std::string ReadAll(OggVorbis_File& vf, int channels, long rate, std::vector<float>& out) {
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long frames = ov_read_float(&vf, &pcm, 4096, &section);
    if (frames == 0) return {};
    if (frames == OV_HOLE) continue;  // a gap in the stream: skip it, keep what follows
    if (frames < 0) return "the Vorbis stream is damaged (error " + std::to_string(frames) + ")";
    // Checked after each read, since the read itself sets `section` and may have crossed into
    // another chained stream.
    vorbis_info* info = ov_info(&vf, section);
    if (!info || info->channels != channels || info->rate != rate) {
      return "chained sections change channel count or sample rate";
    }
    if (out.size() + static_cast<std::size_t>(frames * channels) > kMaxSamples) {
      return "decoded sound is too long for a clip";
    }
    for (long f = 0; f < frames; ++f) {
      // The decoder returns one array per channel, while the clip takes them interleaved. Lossy
      // decoding can overshoot full scale, hence the clamp.
      for (int c = 0; c < channels; ++c) out.push_back(std::clamp(pcm[c][f], -1.0f, 1.0f));
    }
  }
}

}  // namespace

ClipResult OggFile::Decode(const std::vector<unsigned char>& bytes, const std::string& name) {
  MemoryStream stream{&bytes};
  const ov_callbacks callbacks{ReadCallback, SeekCallback, nullptr, TellCallback};
  OggVorbis_File vf;
  if (ov_open_callbacks(&stream, &vf, nullptr, 0, callbacks) != 0) {
    return {nullptr, "not a readable Ogg Vorbis stream"};
  }
  vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1) {
    ov_clear(&vf);
    return {nullptr, "Ogg Vorbis header has an impossible channel count or rate"};
  }
  // Copied out because `info` points into decoder memory that ov_clear frees, and both values are
  // needed after that.
  const int channels = info->channels;
  const long rate = info->rate;
  std::vector<float> samples;
  std::string error = ReadAll(vf, channels, rate, samples);
  ov_clear(&vf);
  if (!error.empty()) return {nullptr, error};
  return {std::make_shared<AudioClip>(name, channels, static_cast<int>(rate), std::move(samples)),
          {}};
}

}  // namespace engine
