#pragma once

namespace engine::synth {

// A two-pole low-pass (the usual biquad). Resonance is the filter's Q: 0.707 is flat, higher
// values ring at the cutoff for a "wah".
class LowPassFilter {
 public:
  LowPassFilter(double cutoffHz, double resonance, double sampleRate);
  float Process(float x);

 private:
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

}  // namespace engine::synth
