#pragma once

#include <string>

namespace game {

class Formatter {
 public:
  // "12s 345ms" for 12345; "###s ###ms" for a negative time (no valid reading).
  static std::string ToTimeFormat(int time);
};

}  // namespace game
