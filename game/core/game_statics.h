#pragma once

namespace game {

// Clears every static instance the game keeps, so that each test starts from a fresh process
// state. A new static field of the game belongs in this one function.
void ResetGameStatics();

}  // namespace game
