#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/input.h"

namespace game {

// The keyboard keys the player chose for the finger, back and pause, kept in the preferences and
// handed to the input system. Each action has a fixed number of slots (two for the finger, so
// two keys can jump at once); a key does one thing, so binding it to a slot takes it from any
// other. An empty slot holds 0.
class KeyBindings : public engine::Component {
 public:
  static int Slots(engine::InputAction action);
  // The keys of `action`'s slots: the stored choice, or the defaults before there is one.
  static std::vector<int> Keys(engine::InputAction action);
  static void Bind(engine::InputAction action, int slot, int sdlKey);
  static void ResetToDefaults();
  // Hands the stored choice to the running input system (nothing without one).
  static void Apply();
  // Counts every change, so that what shows the keys knows when to read them again.
  static int Revision() { return revision; }

  static std::string SaveKey(engine::InputAction action);
  static void ResetStaticsForTesting() { revision = 0; }

 protected:
  void Awake() override { Apply(); }

 private:
  static inline int revision = 0;
};

}  // namespace game
