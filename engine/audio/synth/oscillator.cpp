/*
 * Produces a waveform one sample at a time from a phase that advances by frequency over sample
 * rate, so the pitch may change between calls without a jump in phase. Square and saw take their
 * plain shape and correct it near each jump; noise draws a new value when its own phase wraps.
 */
#include "engine/audio/synth/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

// The polyBLEP residual that rounds off a unit step at phase 0 (t in [0, 1), dt per sample).
double PolyBlep(double t, double dt) {
  // Just after the jump: the result climbs from -1 at t = 0 to 0 at t = dt.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

float NoiseGenerator::Next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(static_cast<double>(state) / 2147483648.0 - 1.0);
}

Oscillator::Oscillator(Waveform wave, float duty, std::uint32_t seed)
    : waveform(wave), pulseWidth(std::clamp(static_cast<double>(duty), 0.01, 0.99)), noise(seed) {
  heldNoise = noise.Next();
}

float Oscillator::Square(double increment) const {
  double v = phase < pulseWidth ? 1.0 : -1.0;
  v += PolyBlep(phase, increment);
  // The falling edge lies at pulseWidth; the shift brings it to phase 0, so 0.25 + 1 - 0.25 wraps
  // to 0.
  v -= PolyBlep(std::fmod(phase + 1.0 - pulseWidth, 1.0), increment);
  return static_cast<float>(v);
}

float Oscillator::Saw(double increment) const {
  return static_cast<float>(2.0 * phase - 1.0 - PolyBlep(phase, increment));
}

float Oscillator::Next(double frequency, double sampleRate) {
  const double increment = std::clamp(frequency / sampleRate, 0.0, 0.5);
  float out = 0;
  switch (waveform) {
    case Waveform::Sine:
      out = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
      break;
    case Waveform::Square:
      out = Square(increment);
      break;
    case Waveform::Triangle:
      out = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
      break;
    case Waveform::Saw:
      out = Saw(increment);
      break;
    case Waveform::Noise:
      // At 441 Hz and 44100 frames a second the step is 0.08, holding each value for 12 or 13
      // samples.
      noisePhase += std::min(1.0, increment * 8.0);
      if (noisePhase >= 1.0) {
        noisePhase -= 1.0;
        heldNoise = noise.Next();
      }
      out = heldNoise;
      break;
  }
  phase += increment;
  if (phase >= 1.0) phase -= 1.0;
  return out;
}

}  // namespace engine::synth
