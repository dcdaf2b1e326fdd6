#pragma once

#include <cstdint>

namespace engine {

// Seeded randomness shared by the game. A headless run seeds it so runs repeat bit for bit; the
// generator is our own (xoshiro128**), so results do not depend on the standard library.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  // Uniform in [min, max] for floats.
  static float Range(float min, float max);
  // Uniform in [min, max) for ints (max exclusive); returns min when max <= min.
  static int Range(int min, int max);
  // Uniform in [0, 1].
  static float value();
  static std::uint32_t NextUInt();
};

}  // namespace engine
