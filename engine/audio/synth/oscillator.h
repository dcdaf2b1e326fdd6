#pragma once

#include <cstdint>

namespace engine::synth {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Deterministic white noise in [-1, 1) (xorshift32): a recipe's seed fixes every sample.
class NoiseGenerator {
 public:
  explicit NoiseGenerator(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  float Next();

 private:
  std::uint32_t state;
};

// One band-limited voice of a waveform. Square and saw are smoothed at their jumps (polyBLEP)
// so that high notes do not fizz with aliasing. Noise is sample-and-hold at 8 × the frequency:
// low notes rumble, high ones hiss, which is what drum recipes lean on.
class Oscillator {
 public:
  Oscillator(Waveform wave, float duty, std::uint32_t seed);

  // The next sample at `frequency` Hz for a stream of `sampleRate` frames per second.
  float Next(double frequency, double sampleRate);

 private:
  float Square(double increment) const;
  float Saw(double increment) const;

  Waveform waveform;
  double pulseWidth;  // fraction of the cycle spent high, in (0, 1)
  double phase = 0;   // in [0, 1)
  double noisePhase = 0;
  float heldNoise = 0;
  NoiseGenerator noise;
};

}  // namespace engine::synth
