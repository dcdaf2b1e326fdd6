#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine {

// One pointer's state in the current frame, as the event system consumes it.
struct PointerSample {
  int pointerId = -1;  // PointerEventData::kMouseId or a finger id
  Vector2 position;    // screen pixels, origin bottom-left
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;  // may come in the same frame as the press (a quick tap)
  bool held = false;
  Vector2 scrollDelta;
};

// Where the event system reads pointers and keys from each frame. The game reads the
// engine's Input; tests and tools script their own.
class IPointerSource {
 public:
  virtual ~IPointerSource() = default;
  // Every pointer that exists this frame: the mouse (hovering or pressed) and every finger
  // that is down or went up in this frame, in place of what `samples` held (the event system
  // hands the same vector every frame, so a frame allocates nothing).
  virtual void ReadPointers(std::vector<PointerSample>& samples) = 0;
  // The primary button is held by a key (Space, Up) rather than by a pointer with a position.
  virtual bool PrimaryHeldByKeyboard() = 0;
  virtual std::string TypedText() = 0;
  virtual bool BackspacePressed() = 0;
  virtual bool ReturnPressed() = 0;
  virtual Vector2 ScreenSize() = 0;
  // The d-pad or arrow-key step of this frame, and whether what presses the focused widget
  // (Return, a gamepad's south button) went down; sources without them never navigate.
  virtual NavigationStep Navigation() { return NavigationStep::None; }
  virtual bool SubmitPressed() { return false; }
};

}  // namespace engine
