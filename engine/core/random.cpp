/*
 * One process-wide generator state feeds every draw, so results depend on the seed and on the
 * exact order of calls; an added or removed draw shifts all later ones.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

struct State {
  std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x3C6EF372u};
};

State& Generator() {
  static State state;
  return state;
}

// k must stay within 1 to 31, as shifting by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t SplitMix(std::uint32_t& x) {
  std::uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
  State& st = Generator();
  // Each call advances the local seed, so the four words differ and can't all be zero, a state the
  // generator would never leave.
  for (auto& word : st.s) word = SplitMix(seed);
}

std::uint32_t Random::NextUInt() {
  auto& s = Generator().s;
  const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

// The top 24 bits fit a float exactly, and dividing by their maximum makes 1 reachable.
float Random::value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  auto span = static_cast<std::uint32_t>(max - min);
  // For min 3 and max 7 the span is 4, the remainder 0 to 3 and the result 3 to 6.
  return min + static_cast<int>(NextUInt() % span);
}

}  // namespace engine
