#pragma once

#include "engine/core/component.h"

namespace engine {
class Button;
}

namespace game {

// Maps the back action (the back key, the system's back button, a gamepad's East button) onto
// the button on the same object. Only a button that
// a finger could press now answers: one under a popup, a dialog or an open drawer is not the
// topmost thing on screen, so the back key closes what lies over it first. One press of the key
// presses one button, however many are waiting.
class EscButton : public engine::Component {
 public:
  // The pause key (a gamepad's Start) presses it as well: the level's pause and resume buttons.
  bool pauseKeyToo = false;
  // Whether nothing covers the middle of `button` and it would click there.
  static bool Uncovered(const engine::Button& button);
  static void ResetStaticsForTesting() { handledFrame = -1; }

 protected:
  void Update() override;

 private:
  // The frame whose back press a button has already taken.
  static inline long long handledFrame = -1;
};

}  // namespace game
