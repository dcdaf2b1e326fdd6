#pragma once

#include <cstdint>

#include "platform/haptics/haptics_service.h"

struct _SDL_GameController;

namespace platform {

// One rumble of a gamepad: motor strengths (0..65535) and how long it lasts.
struct Rumble {
  std::uint16_t lowFrequency = 0;
  std::uint16_t highFrequency = 0;
  std::uint32_t milliseconds = 0;
};

// Desktop haptics: the rumble motors of the first connected gamepad. Without SDL's game
// controller support running (headless runs, tests) or without a gamepad nothing happens.
class DesktopHapticsService : public HapticsService {
 public:
  ~DesktopHapticsService() override;

  void Initialise() override;
  void Play(HapticKind kind) override;

  // What each kind feels like on a gamepad; a zero-length rumble for None.
  static Rumble RumbleFor(HapticKind kind);

 private:
  // The open gamepad, reopened after a disconnect; nullptr when there is none.
  _SDL_GameController* Gamepad();
  void Close();

  _SDL_GameController* gamepad = nullptr;
};

}  // namespace platform
