/*
 * Turns JSON text into a Sequence from the top down: the recipe's own fields, then its
 * instruments, then its notes. The helpers are handed the path of the object they read, such as
 * instruments.bell.slide, and throw at the first problem with that path in the message. Parse is
 * the one place that catches, turning these exceptions and the JSON library's into an error text.
 * Loading a clip puts reading the file before this and rendering after it.
 */
#include "engine/audio/synth/sound_recipe.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/audio/synth/sequencer.h"

namespace engine::synth {
namespace {

using nlohmann::json;

// Thrown inside the parser only; Parse turns it into the result's error.
struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Comes before any look at an object's keys, so that a number or list in its place is reported by
// its path.
void RequireObject(const json& j, const std::string& where) {
  if (!j.is_object()) throw RecipeError(where + " must be an object");
}

// A new recipe field has to be added to its object's list of keys as well as being read, or
// recipes that use it are refused.
void AllowOnly(const json& j, const std::string& where, std::initializer_list<const char*> keys) {
  const std::set<std::string> allowed(keys.begin(), keys.end());
  for (const auto& item : j.items()) {
    if (!allowed.count(item.key()))
      throw RecipeError(where + " has unknown key \"" + item.key() + "\"");
  }
}

// A missing key yields the fallback without a range check, so a default may lie outside lo..hi:
// the low-pass cutoff falls back to 0, meaning no filter, while a written one must be at least 10.
// Both bounds are themselves allowed. An explicit null counts as present and fails the number
// test.
double Number(const json& j, const char* key, const std::string& where, double fallback, double lo,
              double hi) {
  if (!j.contains(key)) return fallback;
  const json& v = j.at(key);
  if (!v.is_number()) throw RecipeError(where + "." + key + " must be a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) {
    std::ostringstream msg;
    msg << where << "." << key << " is " << d << ", outside " << lo << ".." << hi;
    throw RecipeError(msg.str());
  }
  return d;
}

float Float(const json& j, const char* key, const std::string& where, float fallback, double lo,
            double hi) {
  return static_cast<float>(Number(j, key, where, fallback, lo, hi));
}

Waveform ParseWave(const json& j, const std::string& where) {
  if (!j.contains("wave")) return Waveform::Square;
  static const std::pair<const char*, Waveform> kNames[] = {{"sine", Waveform::Sine},
                                                            {"square", Waveform::Square},
                                                            {"triangle", Waveform::Triangle},
                                                            {"saw", Waveform::Saw},
                                                            {"noise", Waveform::Noise}};
  const json& v = j.at("wave");
  for (const auto& [name, wave] : kNames) {
    // The type is tested first because get<std::string> throws the library's own exception on any
    // other type, and Parse would report that as invalid JSON instead of a bad wave.
    if (v.is_string() && v.get<std::string>() == name) return wave;
  }
  throw RecipeError(where + ".wave must be one of sine, square, triangle, saw, noise");
}

// Fills in the nested groups. An absent group leaves the instrument's defaults, which mean no
// slide, no wobble and no filter; a group that is present but empty reads as those same values.
void ParseModulation(const json& j, const std::string& where, Instrument& in) {
  if (j.contains("slide")) {
    const json& s = j.at("slide");
    const std::string at = where + ".slide";
    RequireObject(s, at);
    AllowOnly(s, at, {"semitones", "time"});
    in.slideSemitones = Float(s, "semitones", at, 0, -96, 96);
    // Semitones without a time shift the whole note from its first sample, since the renderer
    // takes 0 s as a slide already finished.
    in.slideTime = Float(s, "time", at, 0, 0, 60);
  }
  if (j.contains("vibrato")) {
    const json& v = j.at("vibrato");
    const std::string at = where + ".vibrato";
    RequireObject(v, at);
    AllowOnly(v, at, {"depth", "rate"});
    in.vibratoDepth = Float(v, "depth", at, 0, 0, 24);
    in.vibratoRate = Float(v, "rate", at, 0, 0, 100);
  }
  if (j.contains("lowPass")) {
    const json& f = j.at("lowPass");
    const std::string at = where + ".lowPass";
    RequireObject(f, at);
    AllowOnly(f, at, {"cutoff", "resonance"});
    in.lowPassHz = Float(f, "cutoff", at, 0, 10, 40000);
    in.resonance = Float(f, "resonance", at, 0.707f, 0.1, 20);
  }
}

Instrument ParseInstrument(const std::string& name, const json& j) {
  const std::string where = "instruments." + name;
  RequireObject(j, where);
  AllowOnly(j, where,
            {"wave", "duty", "volume", "attack", "decay", "sustain", "release", "slide", "vibrato",
             "lowPass", "noise"});
  Instrument in;
  in.name = name;
  in.wave = ParseWave(j, where);
  in.duty = Float(j, "duty", where, 0.5f, 0.01, 0.99);
  in.volume = Float(j, "volume", where, 0.5f, 0, 1);
  // Passing the field's present value as the fallback keeps the envelope's defaults in one place,
  // the struct.
  in.envelope.attack = Float(j, "attack", where, in.envelope.attack, 0, 60);
  in.envelope.decay = Float(j, "decay", where, in.envelope.decay, 0, 60);
  in.envelope.sustain = Float(j, "sustain", where, in.envelope.sustain, 0, 1);
  in.envelope.release = Float(j, "release", where, in.envelope.release, 0, 60);
  in.noiseMix = Float(j, "noise", where, 0, 0, 1);
  ParseModulation(j, where, in);
  return in;
}

double ParsePitch(const json& j, const std::string& where) {
  const bool hasPitch = j.contains("pitch");
  // With both keys or neither, the two tests are equal, so one comparison rejects either case.
  if (hasPitch == j.contains("hz")) throw RecipeError(where + " needs exactly one of pitch, hz");
  if (!hasPitch) return Number(j, "hz", where, 0, 1, 20000);
  const json& p = j.at("pitch");
  double midi = 0;
  if (p.is_string()) {
    if (!ParseNoteName(p.get<std::string>(), midi)) {
      throw RecipeError(where + ".pitch \"" + p.get<std::string>() +
                        "\" is no note name (like C4, F#3, Bb2)");
    }
  } else {
    // Fractions are accepted: 60.5 is a quarter tone above C4.
    midi = Number(j, "pitch", where, 0, 0, 127);
  }
  // Both forms meet here as a MIDI number, so "A4" and 69 each give 440 Hz.
  return MidiToHz(midi);
}

Note ParseNote(const json& j, std::size_t index, const Sequence& seq) {
  // The index serves only the error text, counting from 0: the third note is notes[2].
  const std::string where = "notes[" + std::to_string(index) + "]";
  RequireObject(j, where);
  AllowOnly(j, where, {"start", "length", "pitch", "hz", "instrument", "velocity"});
  Note n;
  n.start = Number(j, "start", where, 0, 0, 1e5);
  n.length = Number(j, "length", where, 1, 0, 1e5);
  n.frequency = ParsePitch(j, where);
  n.velocity = Float(j, "velocity", where, 1, 0, 1);
  if (!j.contains("instrument") || !j.at("instrument").is_string()) {
    throw RecipeError(where + ".instrument must name one of the recipe's instruments");
  }
  n.instrument = j.at("instrument").get<std::string>();
  bool known = false;
  for (const Instrument& in : seq.instruments) known = known || in.name == n.instrument;
  if (!known) throw RecipeError(where + ".instrument \"" + n.instrument + "\" is not defined");
  return n;
}

Sequence ParseSequence(const json& root) {
  RequireObject(root, "the recipe");
  AllowOnly(root, "the recipe",
            {"name", "sampleRate", "tempo", "loopBeats", "seed", "gain", "instruments", "notes"});
  Sequence seq;
  if (root.contains("name")) {
    if (!root.at("name").is_string()) throw RecipeError("name must be a string");
    seq.name = root.at("name").get<std::string>();
  }
  // The cast drops a fraction, so 22050.7 becomes 22050; the range check has already made sure
  // that the value fits.
  seq.sampleRate = static_cast<int>(Number(root, "sampleRate", "recipe", 44100, 8000, 96000));
  seq.tempo = Number(root, "tempo", "recipe", 120, 1, 1000);
  seq.loopBeats = Number(root, "loopBeats", "recipe", 0, 0, 1e4);
  // A double holds every 32-bit integer exactly, and the upper bound is the largest of them, so
  // the cast cannot overflow.
  seq.seed = static_cast<std::uint32_t>(Number(root, "seed", "recipe", 1, 0, 4294967295.0));
  seq.gain = Float(root, "gain", "recipe", 1, 0, 4);
  if (!root.contains("instruments") || !root.at("instruments").is_object()) {
    throw RecipeError("instruments must be an object of named instruments");
  }
  // Instruments are read before notes, whatever their order in the text, because ParseNote looks
  // its instrument up among those already in seq.
  for (const auto& item : root.at("instruments").items()) {
    seq.instruments.push_back(ParseInstrument(item.key(), item.value()));
  }
  if (!root.contains("notes") || !root.at("notes").is_array()) {
    throw RecipeError("notes must be an array");
  }
  const json& notes = root.at("notes");
  for (std::size_t i = 0; i < notes.size(); ++i) seq.notes.push_back(ParseNote(notes[i], i, seq));
  return seq;
}

}  // namespace

RecipeResult SoundRecipe::Parse(const std::string& text, const std::string& sourceName) {
  try {
    Sequence seq = ParseSequence(json::parse(text));
    // A recipe whose name is missing or empty goes by its source, which is the path when it comes
    // from Load.
    if (seq.name.empty()) seq.name = sourceName;
    return {std::move(seq), {}};
  } catch (const json::exception& e) {
    return {std::nullopt, "sound recipe '" + sourceName + "' is not valid JSON: " + e.what()};
  } catch (const RecipeError& e) {
    return {std::nullopt, "sound recipe '" + sourceName + "': " + e.what()};
  }
}

RecipeResult SoundRecipe::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, "cannot open sound recipe '" + path + "'"};
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

ClipResult SoundRecipe::LoadClip(const std::string& path) {
  RecipeResult recipe = Load(path);
  // The error is passed on unchanged, as it already names the path.
  if (!recipe.sequence) return {nullptr, recipe.error};
  return Sequencer::Render(*recipe.sequence);
}

}  // namespace engine::synth
