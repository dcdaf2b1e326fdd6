#include "engine/audio/synth/low_pass_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

LowPassFilter::LowPassFilter(double cutoffHz, double resonance, double sampleRate) {
  // Near Nyquist the biquad turns unstable; past 45 % of the rate it would barely filter anyway.
  const double cutoff = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
  const double q = std::clamp(resonance, 0.1, 20.0);
  const double w = 2.0 * std::numbers::pi * cutoff / sampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double cosw = std::cos(w);
  const double a0 = 1.0 + alpha;
  b0 = (1.0 - cosw) / 2.0 / a0;
  b1 = (1.0 - cosw) / a0;
  b2 = b0;
  a1 = -2.0 * cosw / a0;
  a2 = (1.0 - alpha) / a0;
}

float LowPassFilter::Process(float x) {
  const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return static_cast<float>(y);
}

}  // namespace engine::synth
