/*
 * Turns a JSON music recipe into a single clip plus the time at which its repeating body starts.
 * Parse checks the object's keys, renders the loop and the optional intro as separate recipes, and
 * has Join lay them end to end in one buffer. Every fault comes back as a MusicLoop with an error
 * and no clip, prefixed with the source's name.
 */
#include "game/audio/music_loop.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>

#include "engine/audio/synth/sequencer.h"
#include "engine/audio/synth/sound_recipe.h"

namespace game {
namespace {

using Json = nlohmann::json;

MusicLoop Failure(const std::string& sourceName, const std::string& why) {
  MusicLoop loop;
  loop.error = sourceName + ": " + why;
  return loop;
}

// The part is turned back into text because the recipe parser takes text. `sequence` is filled
// before rendering, so after a successful render the caller may read its tempo and loopBeats.
engine::ClipResult RenderPart(const Json& part, const std::string& name,
                              std::optional<engine::synth::Sequence>& sequence) {
  engine::synth::RecipeResult recipe = engine::synth::SoundRecipe::Parse(part.dump(), name);
  if (!recipe.sequence) return {nullptr, recipe.error};
  sequence = recipe.sequence;
  return engine::synth::Sequencer::Render(*sequence);
}

// How long the intro's last moments blend into the body's last moments.
constexpr double kBlendSeconds = 0.03;

// The intro up to `introFrames`, then the body. The intro's last moments blend into the body's
// last moments, so that the intro hands over to the body exactly as the body hands over to
// itself at every repeat: both joins continue the same waveform and neither clicks. What would
// have rung on past the intro's end is cut within that blend.
std::vector<float> Join(const std::vector<float>& intro, std::size_t introFrames,
                        const std::vector<float>& body, int sampleRate) {
  // An intro shorter than `introFrames` is followed by silence up to the body; a longer one is cut
  // there.
  std::vector<float> out(introFrames + body.size(), 0.0f);
  std::copy_n(intro.begin(), std::min(introFrames, intro.size()), out.begin());
  std::copy(body.begin(), body.end(), out.begin() + static_cast<std::ptrdiff_t>(introFrames));
  // At 48000 Hz the blend is 1440 frames, less if either part is shorter, which keeps the indices
  // below inside both buffers.
  const std::size_t blend =
      std::min({introFrames, body.size(), static_cast<std::size_t>(kBlendSeconds * sampleRate)});
  for (std::size_t i = 0; i < blend; ++i) {
    // The weight ends at exactly 1, so the last intro sample becomes the body's last sample and
    // the body's first follows it as it does at a repeat. Cosine and sine keep their squares
    // summing to 1, which holds the loudness steady through the blend.
    const double w = static_cast<double>(i + 1) / static_cast<double>(blend);
    const double angle = w * std::numbers::pi / 2;
    float& sample = out[introFrames - blend + i];
    sample = static_cast<float>(sample * std::cos(angle) +
                                body[body.size() - blend + i] * std::sin(angle));
  }
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  // Blending can add up to more than either part had. The whole clip is scaled by one factor, so
  // intro and body keep their balance; a peak 1.25 times the ceiling scales everything by 0.8.
  if (peak > engine::synth::Sequencer::kCeiling) {
    for (float& s : out) s *= engine::synth::Sequencer::kCeiling / peak;
  }
  return out;
}

}  // namespace

MusicLoop MusicLoopLoader::Parse(const std::string& text, const std::string& sourceName) {
  // With exceptions off, bad syntax gives a discarded value, which is not an object, so the next
  // check covers both cases.
  Json root = Json::parse(text, nullptr, false);
  if (!root.is_object()) return Failure(sourceName, "not a JSON object");
  for (const auto& [key, value] : root.items()) {
    if (key != "intro" && key != "introBeats" && key != "loop") {
      return Failure(sourceName, "unknown key \"" + key + "\"");
    }
  }
  if (!root.contains("loop")) return Failure(sourceName, "needs a \"loop\" recipe");
  if (root.contains("intro") != root.contains("introBeats")) {
    return Failure(sourceName, "\"intro\" and \"introBeats\" come together");
  }
  std::optional<engine::synth::Sequence> body;
  engine::ClipResult loopClip = RenderPart(root["loop"], sourceName + " loop", body);
  if (!loopClip) return Failure(sourceName, loopClip.error);
  // `body` is set whenever the loop rendered, so it can be dereferenced from here on.
  if (body->loopBeats <= 0) return Failure(sourceName, "the loop recipe needs \"loopBeats\"");
  MusicLoop music;
  if (!root.contains("intro")) {
    music.clip = loopClip.clip;
    return music;
  }
  if (!root["introBeats"].is_number() || root["introBeats"].get<double>() <= 0) {
    return Failure(sourceName, "\"introBeats\" must be a positive number");
  }
  std::optional<engine::synth::Sequence> opening;
  engine::ClipResult introClip = RenderPart(root["intro"], sourceName + " intro", opening);
  if (!introClip) return Failure(sourceName, introClip.error);
  if (opening->loopBeats != 0)
    return Failure(sourceName, "the intro recipe plays once: no \"loopBeats\"");
  // introBeats is converted with the body's tempo, and Join puts both parts' samples into one
  // buffer with a single rate.
  if (opening->tempo != body->tempo || opening->sampleRate != body->sampleRate) {
    return Failure(sourceName, "intro and loop need the same tempo and sample rate");
  }
  // 8 beats at tempo 120 last 4 seconds, which is 192000 frames at 48000 Hz.
  const double introSeconds = root["introBeats"].get<double>() * 60.0 / body->tempo;
  const auto introFrames = static_cast<std::size_t>(std::llround(introSeconds * body->sampleRate));
  music.clip =
      std::make_shared<engine::AudioClip>(body->name, 1, body->sampleRate,
                                          Join(introClip.clip->FloatSamples(), introFrames,
                                               loopClip.clip->FloatSamples(), body->sampleRate));
  // Taken from the rounded frame count rather than introSeconds, so that it points at the body's
  // first sample.
  music.loopStartTime = static_cast<float>(static_cast<double>(introFrames) / body->sampleRate);
  return music;
}

MusicLoop MusicLoopLoader::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure(path, "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

}  // namespace game
