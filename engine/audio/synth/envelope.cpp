/*
 * Computes a note's loudness directly from the time, with no state between calls: the held curve
 * serves up to the gate, and release fades whatever level that curve had at the gate.
 */
#include "engine/audio/synth/envelope.h"

namespace engine::synth {

float Envelope::HeldLevel(double t) const {
  if (t < attack) return static_cast<float>(t / attack);
  const double intoDecay = t - attack;
  if (intoDecay < decay) return static_cast<float>(1.0 - (1.0 - sustain) * intoDecay / decay);
  return sustain;
}

float Envelope::Level(double t, double gate) const {
  if (t < 0) return 0;
  if (t < gate) return HeldLevel(t);
  const double intoRelease = t - gate;
  if (release <= 0 || intoRelease >= release) return 0;
  return static_cast<float>(HeldLevel(gate) * (1.0 - intoRelease / release));
}

}  // namespace engine::synth
