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

// What a key or a gamepad button stands for. The keys behind each are the player's choice (the
// input system's bindings); the gamepad's are fixed: south face button and right trigger are the
// finger, Start pauses, East is back.
enum class InputAction { Finger, Back, Pause };

// The four ways through a menu that a d-pad or a stick gives.
enum class NavigationStep { None, Up, Down, Left, Right };

// Per-frame input state, refreshed at the start of every frame by the input system. The primary
// pointer is the mouse's left button or the first finger; the finger keys and the gamepad's
// finger buttons act as the finger without a position (so they are never over the interface).
// Every press and release of the primary button so far, and the game time of the latest of each
// (a replay's own tap time, else the start of the frame that brought it).
struct ButtonEdges {
  long long presses = 0, releases = 0;
  double pressedAt = 0, releasedAt = 0;
};

class Input {
 public:
  static ButtonEdges primaryEdges();
  // Primary pointer (button 0) went down / is held / went up in this frame.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels, origin bottom-left (matches the interface canvas).
  static Vector2 mousePosition();
  static Vector2 mouseScrollDelta();
  // True while the primary press of this frame comes from a finger key or button only: it has no
  // position and is never over the interface.
  static bool primaryFromKeyboard();

  static int touchCount();
  static Touch GetTouch(int index);
  static bool touchSupported();

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // The action went down / is held / went up in this frame, from any of its keys or buttons.
  static bool GetActionDown(InputAction action);
  static bool GetAction(InputAction action);
  static bool GetActionUp(InputAction action);
  // The d-pad or arrow-key step taken in this frame (None without one).
  static NavigationStep navigationStep();
  // Return, or a gamepad's south button, went down in this frame: what presses the widget a
  // step walked to. The south button is the finger as well.
  static bool submitDown();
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
