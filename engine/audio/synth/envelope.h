#pragma once

namespace engine::synth {

// Attack-decay-sustain-release, linear segments. Times in seconds, sustain a level in [0, 1].
// A note held for `gate` seconds rises, settles, and once released falls from wherever it had
// got to, so a note shorter than its attack still ends smoothly.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;

  // Level `t` seconds after the note began.
  float Level(double t, double gate) const;
  // Seconds from the note's start until it is silent.
  double Length(double gate) const { return gate + release; }

 private:
  float HeldLevel(double t) const;
};

}  // namespace engine::synth
