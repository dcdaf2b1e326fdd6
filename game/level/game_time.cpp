/*
 * Sets the engine-wide time scale: zero while paused, gamespeed from waking and after resuming.
 */
#include "game/level/game_time.h"

#include "engine/core/time.h"

namespace game {

void GameTime::Awake() { engine::Time::SetTimeScale(gamespeed); }
void GameTime::Pause() { engine::Time::SetTimeScale(0); }
void GameTime::Resume() { engine::Time::SetTimeScale(gamespeed); }


}  // namespace game
