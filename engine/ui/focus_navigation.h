#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/input.h"

namespace engine {

class EventSystem;
class Selectable;

// Walks the interface without a pointer: a d-pad or arrow-key step moves the focus to the
// nearest button or switch in that direction, Return or a gamepad's south button presses it.
// Only what a finger could press now takes the focus (interactable, on screen and not under a
// popup), so the focus stays on the topmost card; one in a scroll area is scrolled into view.
// The first step shows the focus, stepping from the middle of the screen; a pointer that
// moves or presses hides it again, and a focused widget that goes away (a page turned, a popup
// opened over it) hands the focus to the reachable one nearest to it.
class FocusNavigation {
 public:
  // One frame's pass, after the pointers: `pointerActive` when a pointer moved or pressed.
  void Process(const EventSystem& events, NavigationStep step, bool submit, bool pointerActive);

  // The focused widget while its focus shows, else nullptr.
  Selectable* Focused() const;
  // This frame's submit pressed the focused widget (so the key press is the interface's).
  bool TookPress() const { return tookPress; }

  // Which of `targets` a step from `from` leads to: the nearest whose centre lies that way, a
  // sideways offset counting twice its distance; -1 when nothing does.
  static int Target(const Rect& from, NavigationStep step, const std::vector<Rect>& targets);
  // Whether a finger could press `selectable` now: interactable, and the topmost thing on screen
  // at its middle (for one in a scroll area, at the nearest point of the area's view).
  static bool Reachable(const EventSystem& events, const Selectable& selectable);

 private:
  static std::vector<Selectable*> ReachableSelectables(const EventSystem& events);
  void FocusNearest(const EventSystem& events, Vector2 point);
  void Focus(Selectable& selectable);
  static void ScrollIntoView(Selectable& selectable);
  static void Press(Selectable& selectable);

  Ref<Selectable> focus;
  bool shown = false;
  bool tookPress = false;
  Vector2 lastCentre;  // screen pixels, where the focus was last seen
};

}  // namespace engine
