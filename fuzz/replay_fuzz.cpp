// Feeds arbitrary text to the replay reader (--replay FILE and ghost files come from outside).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/input/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::ReplayReadResult read = engine::ParseReplay(text, "fuzz.json");
  if (!read.ok) {
    if (read.error.empty()) __builtin_trap();
    return 0;
  }
  for (const auto& [down, up] : read.replay.taps) {
    if (!(up >= down)) __builtin_trap();  // the reader promises no tap ends before it starts
  }
  // What reads must write back to a replay that reads the same.
  engine::ReplayReadResult again = engine::ParseReplay(engine::ReplayToJson(read.replay), "again");
  if (!again.ok || again.replay.taps != read.replay.taps) __builtin_trap();
  return 0;
}
