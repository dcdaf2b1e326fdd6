#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/pointer_source.h"

namespace engine {

// Pointers and keys driven by code: tests, screenshot tools, replays of menu taps. Calls
// between two frames take effect in the next frame.
class ScriptedPointerSource : public IPointerSource {
 public:
  static constexpr int kMouse = -1;

  void Down(Vector2 position, int pointerId = kMouse);
  void MoveTo(Vector2 position, int pointerId = kMouse);
  void Up(int pointerId = kMouse);
  void Type(std::string text) { typed += text; }
  void PressBackspace() { backspace = true; }
  void PressReturn() { submit = true; }
  void SetKeyboardHold(bool held) { keyboardHold = held; }
  void SetScreenSize(Vector2 size) { screen = size; }
  // A d-pad step, and a press of the focused widget, for the next frame.
  void Navigate(NavigationStep next) { step = next; }
  void PressFocused() { pressFocused = true; }

  void ReadPointers(std::vector<PointerSample>& samples) override;
  bool PrimaryHeldByKeyboard() override { return keyboardHold; }
  std::string TypedText() override;
  bool BackspacePressed() override;
  bool ReturnPressed() override;
  Vector2 ScreenSize() override { return screen; }
  NavigationStep Navigation() override { return std::exchange(step, NavigationStep::None); }
  bool SubmitPressed() override { return std::exchange(pressFocused, false); }

 private:
  std::map<int, PointerSample> pointers;
  std::string typed;
  bool backspace = false;
  bool submit = false;
  bool keyboardHold = false;
  NavigationStep step = NavigationStep::None;
  bool pressFocused = false;
  Vector2 screen{2560, 1440};
};

}  // namespace engine
