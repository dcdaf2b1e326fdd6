#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// Colour along 0..1 (a particle's age over its lifetime), interpolated linearly between keys.
// No keys reads white; times outside the keys read the nearest key.
struct Gradient {
  struct Key {
    float time = 0;
    Color color;
  };
  std::vector<Key> keys;  // sorted by time

  Color Evaluate(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
      if (t > keys[i].time) continue;
      const float span = keys[i].time - keys[i - 1].time;
      const float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
      return Color::Lerp(keys[i - 1].color, keys[i].color, f);
    }
    return keys.back().color;
  }
};

// A value picked uniformly between min and max for each particle (equal bounds: a constant).
struct MinMax {
  float min = 0;
  float max = 0;
  MinMax() = default;
  MinMax(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a number
  MinMax(float min_, float max_) : min(min_), max(max_) {}
};

}  // namespace engine
