#pragma once

#include <string>

namespace game {

class IAchievement {
 public:
  virtual ~IAchievement() = default;
  // Merges the stored state into this one, then stores the result.
  virtual void Load() = 0;
  // Stores the state in the save store; the game services hear of it at the next sync.
  virtual void LocalSafe() = 0;
  // Reports the state to the game services.
  virtual void CloudSafe() = 0;
  virtual std::string GetName() = 0;
};

}  // namespace game
