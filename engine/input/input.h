#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // pixels since the last frame
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
  Space,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  A,
  D,
  W,
  S,
  Escape,
  Return,
  Backspace,
  F11
};

// Per-frame input state, refreshed at the start of every frame by the input system. The primary
// pointer is the mouse's left button or the first finger; Space and Up act as the finger without
// a position (so they are never over the interface).
class Input {
 public:
  // Primary pointer (button 0) went down / is held / went up in this frame.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels, origin bottom-left (matches the interface canvas).
  static Vector2 mousePosition();
  static Vector2 mouseScrollDelta();
  // True while the primary press of this frame comes from Space/Up only: it has no position and
  // is never over the interface.
  static bool primaryFromKeyboard();

  static int touchCount();
  static Touch GetTouch(int index);
  static bool touchSupported();

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Text typed in this frame (UTF-8), for input fields.
  static std::string_view inputString();

  // "Horizontal": arrows, A/D, gamepad stick; -1..1.
  static float GetAxis(std::string_view name);
  // Device acceleration in g (x right, y up, z out of the screen); zero where there is no sensor.
  static Vector3 acceleration();

  // Screen size in pixels.
  static int screenWidth();
  static int screenHeight();
};

}  // namespace engine
