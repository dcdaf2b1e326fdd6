#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input_system.h"

namespace testing_support {

// A gamepad made by SDL itself (its virtual game controller), plugged into the running input
// system: its presses reach the game through SDL's own controller events, as a real pad's do.
class VirtualGamepad {
 public:
  explicit VirtualGamepad(engine::InputSystem& input_) : input(&input_) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    Plug();
  }
  // The fixture's TearDown may already have destroyed the input system, so the pad leaves
  // without handing its last events to it; they are dropped so the next test starts clean.
  ~VirtualGamepad() {
    Detach();
    SDL_JoystickUpdate();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  bool Plugged() const { return joystick != nullptr; }

  void Plug() {
    if (!started || joystick) return;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) return;
    joystick = SDL_JoystickOpen(device);
    // A pad's triggers rest fully out; SDL reads a virtual axis's middle as half pressed.
    for (auto trigger : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
      SDL_JoystickSetVirtualAxis(joystick, trigger, kTriggerOut);
    }
    Pump();
  }

  void Unplug() {
    if (!joystick) return;
    Detach();
    Pump();
  }

  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    Pump();
  }
  // Raw joystick values: a trigger runs from kTriggerOut to 32767.
  static constexpr Sint16 kTriggerOut = -32768;
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick, axis, value);
    Pump();
  }

  // Hands SDL's pending events to the input system, as the main loop does each frame.
  void Pump() {
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input->HandleEvent(e);
  }

 private:
  void Detach() {
    if (!joystick) return;
    const int instance = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
    }
  }

  engine::InputSystem* input;
  bool started = false;
  SDL_Joystick* joystick = nullptr;
};

}  // namespace testing_support
