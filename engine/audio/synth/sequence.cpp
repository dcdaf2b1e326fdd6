/*
 * Converts note names to MIDI numbers and MIDI numbers to frequencies, 12 semitones doubling the
 * pitch.
 */
#include "engine/audio/synth/sequence.h"

#include <cctype>
#include <cmath>
#include <string_view>

namespace engine::synth {

double MidiToHz(double midi) {
  return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

bool ParseNoteName(const std::string& text, double& midi) {
  static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  std::string_view s = text;
  if (s.size() < 2) return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  if (letter < 'A' || letter > 'G') return false;
  int semitone = kSemitoneOfLetter[letter - 'A'];
  s.remove_prefix(1);
  if (s.front() == '#' || s.front() == 'b') {
    semitone += s.front() == '#' ? 1 : -1;
    s.remove_prefix(1);
  }
  const bool negative = !s.empty() && s.front() == '-';
  if (negative) s.remove_prefix(1);
  // Exactly one digit must be left, so "C#" and "C10" both fail, and midi is then untouched.
  if (s.size() != 1 || !std::isdigit(static_cast<unsigned char>(s.front()))) return false;
  const int octave = (s.front() - '0') * (negative ? -1 : 1);
  // C4 gives (4 + 1) * 12 + 0 = 60; Cb4 gives 59, crossing into the octave below.
  midi = (octave + 1) * 12 + semitone;
  return true;
}

}  // namespace engine::synth
