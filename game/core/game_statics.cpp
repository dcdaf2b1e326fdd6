#include "game/core/game_statics.h"

#include "game/core/save.h"

namespace game {

void ResetGameStatics() { Save::ResetStaticsForTesting(); }

}  // namespace game
