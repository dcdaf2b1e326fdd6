/*
 * Renders in stages over one mono buffer: the sequence is checked, the buffer sized, each note
 * added to what is already there, and then gain, DC removal, tail fade and limiting run over the
 * whole mix. Limiting comes last so that no later stage can lift a sample back over the ceiling.
 * Each note has its own oscillator, noise and filter state, so notes share nothing but the buffer
 * and ring over one another freely.
 */
#include "engine/audio/synth/sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/audio/synth/low_pass_filter.h"

namespace engine::synth {
namespace {

constexpr double kMaxSeconds = 600;
// Shortest attack and release we let through: anything quicker clicks.
constexpr float kMinEdge = 0.002f;
constexpr double kTailPad = 0.01;  // seconds of silence after a one-shot's last release

double PitchOffset(const Instrument& in, double t) {
  double semitones = 0;
  if (in.slideSemitones != 0) {
    semitones +=
        in.slideTime > 0 ? in.slideSemitones * std::min(1.0, t / in.slideTime) : in.slideSemitones;
  }
  if (in.vibratoDepth != 0 && in.vibratoRate > 0) {
    semitones += in.vibratoDepth * std::sin(2.0 * std::numbers::pi * in.vibratoRate * t);
  }
  return semitones;
}

// Works the note's index into the seed so that notes on the same noise instrument do not all play
// the same noise. Unsigned arithmetic wraps, which keeps the result repeatable.
std::uint32_t NoteSeed(std::uint32_t seed, std::size_t index) {
  return seed * 0x9E3779B1u + static_cast<std::uint32_t>(index) * 0x85EBCA6Bu + 1u;
}

double SoundEnd(const Sequence& seq, const std::map<std::string, const Instrument*>& byName) {
  const double secondsPerBeat = 60.0 / seq.tempo;
  double end = 0;
  for (const Note& n : seq.notes) {
    const Instrument& in = *byName.at(n.instrument);
    const double gate = n.length * secondsPerBeat;
    // The latest end counts, whichever note has it, as the list need not be in order of time. The
    // release gets the same minimum as in RenderNote, so that the buffer has room for it.
    end = std::max(end, n.start * secondsPerBeat + gate + std::max(in.envelope.release, kMinEdge));
  }
  return end + kTailPad;
}

}  // namespace

ClipResult Sequencer::Render(const Sequence& seq) {
  // Written as !(tempo > 0) so that NaN fails too; the tempo is a divisor further on.
  if (!(seq.tempo > 0) || seq.sampleRate < 1000 || seq.sampleRate > 192000) {
    return {nullptr, "sound '" + seq.name + "' needs a positive tempo and a rate of 1000..192000"};
  }
  std::map<std::string, const Instrument*> byName;
  // Should a name occur twice, the last instrument wins. The pointers refer into seq.instruments,
  // which must not change while the map is in use.
  for (const Instrument& in : seq.instruments) byName[in.name] = &in;
  for (const Note& n : seq.notes) {
    if (!byName.count(n.instrument)) {
      return {nullptr, "sound '" + seq.name + "' plays instrument '" + n.instrument +
                           "' which it does not define"};
    }
  }
  const bool loop = seq.loopBeats > 0;
  const double seconds = loop ? seq.loopBeats * 60.0 / seq.tempo : SoundEnd(seq, byName);
  if (seconds > kMaxSeconds) return {nullptr, "sound '" + seq.name + "' is longer than 10 min"};
  std::vector<float> mix(static_cast<std::size_t>(std::ceil(seconds * seq.sampleRate)), 0.0f);
  if (mix.empty()) mix.resize(1);
  for (std::size_t i = 0; i < seq.notes.size(); ++i) {
    const Note& n = seq.notes[i];
    RenderNote(n, *byName.at(n.instrument), 60.0 / seq.tempo, NoteSeed(seq.seed, i), seq.sampleRate,
               mix, loop);
  }
  for (float& s : mix) s *= seq.gain;
  RemoveDc(mix, seq.sampleRate, loop);
  if (!loop) FadeTail(mix, seq.sampleRate);
  Limit(mix);
  return {std::make_shared<AudioClip>(seq.name, 1, seq.sampleRate, std::move(mix)), {}};
}

void Sequencer::RenderNote(const Note& note, const Instrument& in, double secondsPerBeat,
                           std::uint32_t seed, int sampleRate, std::vector<float>& mix, bool wrap) {
  Envelope env = in.envelope;
  env.attack = std::max(env.attack, kMinEdge);
  env.release = std::max(env.release, kMinEdge);
  const double gate = note.length * secondsPerBeat;
  const auto frames = static_cast<std::size_t>(env.Length(gate) * sampleRate);
  const auto first = static_cast<long long>(std::llround(note.start * secondsPerBeat * sampleRate));
  const bool moving = in.slideSemitones != 0 || in.vibratoDepth != 0;
  const bool filtered = in.lowPassHz > 0;
  const float amplitude = in.volume * std::clamp(note.velocity, 0.0f, 1.0f);
  Oscillator tone(in.wave, in.duty, seed);
  // A seed of its own keeps the blended noise from repeating the oscillator's sequence when the
  // waveform is itself noise.
  NoiseGenerator noise(seed ^ 0xA5A5A5A5u);
  LowPassFilter filter(filtered ? in.lowPassHz : 1000.0, in.resonance, sampleRate);
  const auto size = static_cast<long long>(mix.size());
  for (std::size_t i = 0; i < frames; ++i) {
    long long at = first + static_cast<long long>(i);
    // In a loop of 1000 frames, frame 1010 lands on 10; a note longer than the loop goes round
    // again and adds to itself.
    if (wrap) at %= size;
    if (at >= size) break;
    const double t = static_cast<double>(i) / sampleRate;
    const double hz =
        moving ? note.frequency * std::exp2(PitchOffset(in, t) / 12.0) : note.frequency;
    float s = tone.Next(hz, sampleRate);
    if (in.noiseMix > 0) s += (noise.Next() - s) * in.noiseMix;
    if (filtered) s = filter.Process(s);
    mix[static_cast<std::size_t>(at)] += s * env.Level(t, gate) * amplitude;
  }
}

// A one-pole high-pass at about 10 Hz: pulse waves of uneven duty carry a DC offset that would
// thump when a sound starts and stops. A loop is filtered twice round, keeping the second pass,
// so that the filter's state agrees across the seam.
void Sequencer::RemoveDc(std::vector<float>& mix, int sampleRate, bool wrap) {
  // At 44100 Hz r is about 0.9986; the nearer it is to 1, the lower the cutoff.
  const double r = 1.0 - 2.0 * std::numbers::pi * 10.0 / sampleRate;
  double previousIn = 0, previousOut = 0;
  const std::vector<float> source = mix;
  for (int pass = wrap ? 0 : 1; pass < 2; ++pass) {
    for (std::size_t i = 0; i < source.size(); ++i) {
      const double y = source[i] - previousIn + r * previousOut;
      previousIn = source[i];
      previousOut = y;
      if (pass == 1) mix[i] = static_cast<float>(y);
    }
  }
}

// The DC filter leaves a faint slope behind the last release; ending a one-shot on a non-zero
// sample would click, so its padding fades to exactly 0.
void Sequencer::FadeTail(std::vector<float>& mix, int sampleRate) {
  const std::size_t n = std::min(mix.size(), static_cast<std::size_t>(kTailPad * sampleRate));
  // Here i counts back from the end, so the very last sample is multiplied by 0.
  for (std::size_t i = 0; i < n; ++i) {
    mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
  }
}

void Sequencer::Limit(std::vector<float>& mix) {
  float peak = 0;
  for (float s : mix) peak = std::max(peak, std::fabs(s));
  // A quieter mix is left as it is, not raised. A peak of 1.782 scales every sample by 0.5, which
  // keeps the balance between notes.
  if (peak <= kCeiling) return;
  const float scale = kCeiling / peak;
  for (float& s : mix) s *= scale;
}

}  // namespace engine::synth
