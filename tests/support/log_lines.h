#pragma once

#include <string>

#include "engine/core/debug.h"

namespace testing_support {

// How many captured lines of `level` begin with `start`: for lines that end in a time, a path
// or a reason the test cannot know.
inline int CountLinesStarting(const engine::LogCapture& log, engine::LogLevel level,
                              const std::string& start) {
  int count = 0;
  for (const auto& line : log.Lines()) {
    if (line.level == level && line.text.rfind(start, 0) == 0) ++count;
  }
  return count;
}

}  // namespace testing_support
