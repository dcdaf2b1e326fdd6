#pragma once

#include "game/core/local_database.h"

namespace game {

// A save store that starts as a copy of the save file and is never written back: for a run that
// must leave the player's progress, achievements and wallets as they were (a map played from a
// file, which is a level being made, not one of the game's).
class ScratchDatabase : public LocalDatabase {
 public:
  void Save() override {}
};

}  // namespace game
