#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "game/core/save.h"

namespace game {

// Kept for scenes that still carry it; nothing calls it. Same as Save::SplitLong.
class DatabaseHelper : public engine::Component {
 public:
  static void SplitLong(std::int64_t input, int& lowBits, int& highBits) {
    Save::SplitLong(input, lowBits, highBits);
  }
};

}  // namespace game
