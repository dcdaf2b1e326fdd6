#pragma once

#include <string>

namespace game {

enum class PlayMode { easy = 1, hard = 2 };

// "easy" or "hard", as analytics receives it.
inline std::string PlayModeName(PlayMode mode) { return mode == PlayMode::hard ? "hard" : "easy"; }

}  // namespace game
