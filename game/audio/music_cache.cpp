/*
 * Keeps rendered music and effects in files so that an unchanged recipe need not be synthesised
 * again. Both load functions take the same path: read the recipe's text, hash it into a key, and
 * try the cache file, which counts only if it carries that key and passes every check. On a miss
 * the recipe is parsed and rendered from the text already in memory, and a successful result is
 * written back under the same key. A recipe that cannot be read goes to the ordinary loader, whose
 * error then reaches the caller.
 */
#include "game/audio/music_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/audio/synth/sequencer.h"
#include "engine/audio/synth/sound_recipe.h"
#include "engine/core/content_hash.h"

namespace game {
namespace {

// Read compares these bytes exactly, so changing one makes existing cache files count as misses
// and be rendered anew.
constexpr char kMagic[8] = {'P', 'T', 'M', 'U', 'S', 'I', 'C', '2'};
// Ten minutes of stereo at 192 kHz: past the synthesiser's own limit, so any larger count is
// damage, and a damaged count never makes the reader allocate without bound.
constexpr std::uint64_t kMaxSamples = 10ull * 60 * 192000 * 2;
constexpr std::uint32_t kMaxName = 256;

// Written and read back as raw memory, so the order and size of the fields are the file format. A
// changed layout needs a changed kMagic, or old files would be read with the wrong fields.
struct Header {
  char magic[8];
  std::uint64_t key;
  std::uint32_t sampleRate;
  std::uint32_t channels;
  float loopStartTime;
  std::uint32_t nameLength;  // the clip's name follows the header, then the samples
  std::uint64_t sampleCount;
  std::uint64_t checksum;  // of the samples' bytes
};

using engine::ContentHash;

std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// An empty result means a miss, whatever the reason, and the caller renders instead. The header's
// counts are checked before they size a buffer.
MusicLoop Read(const std::filesystem::path& file, std::uint64_t key) {
  std::ifstream in(file, std::ios::binary);
  Header header{};
  if (!in || !in.read(reinterpret_cast<char*>(&header), sizeof header)) return {};
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.key != key) return {};
  if (header.sampleRate < 8000 || header.sampleRate > 192000) return {};
  if (header.channels < 1 || header.channels > 2) return {};
  if (header.sampleCount == 0 || header.sampleCount > kMaxSamples) return {};
  if (header.sampleCount % header.channels != 0 || header.nameLength > kMaxName) return {};
  std::error_code ec;
  // The size must match to the byte, which catches a cut-off file before its samples are
  // allocated. With a 5-byte name and 1000 samples the file holds the header plus 2005 bytes.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size != sizeof header + header.nameLength + header.sampleCount * sizeof(std::int16_t)) {
    return {};
  }
  std::string name(header.nameLength, '\0');
  if (!in.read(name.data(), static_cast<std::streamsize>(name.size()))) return {};
  std::vector<std::int16_t> samples(header.sampleCount);
  const auto bytes = static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t));
  if (!in.read(reinterpret_cast<char*>(samples.data()), bytes)) return {};
  if (ContentHash(samples.data(), static_cast<std::size_t>(bytes)) != header.checksum) return {};
  // Length counts frames, not samples: 96000 stereo samples at 48000 Hz last one second, so the
  // loop must start before 1.0.
  const double seconds =
      static_cast<double>(header.sampleCount / header.channels) / header.sampleRate;
  // NaN needs its own test, since it would pass both comparisons.
  if (!std::isfinite(header.loopStartTime) || header.loopStartTime < 0 ||
      header.loopStartTime >= seconds) {
    return {};
  }
  MusicLoop music;
  music.clip =
      std::make_shared<engine::AudioClip>(name, static_cast<int>(header.channels),
                                          static_cast<int>(header.sampleRate), std::move(samples));
  music.loopStartTime = header.loopStartTime;
  return music;
}

// A failed write only costs the next start.
void Write(const std::filesystem::path& file, std::uint64_t key, const MusicLoop& music) {
  const std::vector<std::int16_t>& samples = music.clip->pcm();
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.key = key;
  header.sampleRate = static_cast<std::uint32_t>(music.clip->frequency());
  header.channels = static_cast<std::uint32_t>(music.clip->channels());
  header.loopStartTime = music.loopStartTime;
  header.sampleCount = samples.size();
  // Cut to the limit that Read accepts; a file with a longer name would be refused on every start.
  header.nameLength =
      static_cast<std::uint32_t>(std::min<std::size_t>(music.clip->name().size(), kMaxName));
  header.checksum = ContentHash(samples.data(), samples.size() * sizeof(std::int16_t));
  engine::WriteFileWhole(file, {{reinterpret_cast<const char*>(&header), sizeof header},
                                {music.clip->name().data(), header.nameLength},
                                {reinterpret_cast<const char*>(samples.data()),
                                 samples.size() * sizeof(std::int16_t)}});
}

}  // namespace

std::uint64_t MusicCache::Key(const std::string& recipeText) {
  const int version = engine::synth::Sequencer::kVersion;
  // The version's hash feeds into the text's hash, so a change to either one gives a new key.
  return ContentHash(recipeText.data(), recipeText.size(), ContentHash(&version, sizeof version));
}

MusicLoop MusicCache::Load(const std::string& recipePath, const std::filesystem::path& cacheFile) {
  const std::optional<std::string> text = ReadText(recipePath);
  if (!text) return MusicLoopLoader::Load(recipePath);  // which names the fault
  const std::uint64_t key = Key(*text);
  // The recipe text is read even on a hit, because the key is made from it.
  if (MusicLoop cached = Read(cacheFile, key)) return cached;
  MusicLoop music = MusicLoopLoader::Parse(*text, recipePath);
  // A failed render has no clip for Write to read from, and its error goes back to the caller
  // uncached.
  if (music) Write(cacheFile, key, music);
  return music;
}

engine::ClipResult MusicCache::LoadEffect(const std::string& recipePath,
                                          const std::filesystem::path& cacheFile) {
  const std::optional<std::string> text = ReadText(recipePath);
  if (!text) return engine::synth::SoundRecipe::LoadClip(recipePath);  // which names the fault
  const std::uint64_t key = Key(*text);
  if (MusicLoop cached = Read(cacheFile, key)) return {cached.clip, {}};
  const engine::synth::RecipeResult recipe = engine::synth::SoundRecipe::Parse(*text, recipePath);
  if (!recipe.sequence) return {nullptr, recipe.error};
  engine::ClipResult clip = engine::synth::Sequencer::Render(*recipe.sequence);
  // Effects share the music's file format with a loop start of 0, which Read accepts for a clip of
  // any length.
  if (clip) Write(cacheFile, key, MusicLoop{clip.clip, 0, {}});
  return clip;
}

}  // namespace game
